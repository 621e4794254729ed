#!/usr/bin/env bash
# First command of the README: installs what is missing, builds, and shows an
# entry of the sample dictionary.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
build/tools/lexvra-cli --dict build/sample/lexvra-sample.dic show dictionary
