// Keeps the command object libraries non-empty before any command exists.
