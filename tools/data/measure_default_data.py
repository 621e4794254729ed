#!/usr/bin/env python3
"""Prints the figures a demanding reader checks in a build of the default
dictionary: how many WordNet lemmas the quick lookup finds, the forms a
reader types often, and counts of faults in the entry texts (origins that
are lists of forms or show lost characters, doubled labels, pronunciations
of heteronyms, obsolete senses, WordNet's ASCII quoting).

usage: measure_default_data.py DATA_DIR [--cli PATH] [--wordnet DIR] [--sample N] [--seed S]

DATA_DIR holds lexvra.dic and lexvra-source.txt as `lexvra-build default`
writes them. Lookups run through `lexvra-cli lookup WORD --ladder quick`.
"""
import argparse
import os
import random
import re
import subprocess
import sys

LISTED = ["women", "men", "its", "theirs", "don't", "can't", "it's", "I'm", "United States", "New York",
          "deja vu", "X-ray", "T-shirt", "DNA", "UK", "Mrs", "Wales", "Einstein", "London", "LONDON",
          "café", "naïve", "résumé", "façade", "fiancée", "déjà vu", "à la carte", "cafe", "naive"]
HETERONYMS = ["tear", "bow", "lead", "wind", "present", "record", "object", "minute", "live", "use"]
TAG = re.compile(r"\{[a-p][a-p](?:#\d+#)?|\}")


def plain(markup):
    return TAG.sub("", markup)


def read_source(path):
    keys, texts = [], []
    with open(path, encoding="latin-1") as f:
        for line in f:
            if line.startswith("E\t"):
                _, key, text = line.rstrip("\n").split("\t", 2)
                keys.append(key)
                texts.append(text)
    return keys, texts


def sections(text, tag):
    """Contents of every {tag ...} element (balanced)."""
    out, at = [], 0
    opener = "{" + tag
    while True:
        at = text.find(opener, at)
        if at < 0:
            return out
        depth, i = 0, at
        while i < len(text):
            if text[i] == "{":
                depth += 1
            elif text[i] == "}":
                depth -= 1
                if depth == 0:
                    break
            i += 1
        out.append(text[at + 3:i])
        at = i


def wordnet_lemmas(folder):
    lemmas = set()
    for pos in ("noun", "verb", "adj", "adv"):
        with open(os.path.join(folder, "index." + pos), encoding="latin-1") as f:
            for line in f:
                if line.startswith(" "):
                    continue
                lemmas.add(line.split(" ", 1)[0].replace("_", " "))
    # The data files keep capitals (New York, DNA): the index lower-cases them.
    cased = {}
    for pos in ("noun", "verb", "adj", "adv"):
        with open(os.path.join(folder, "data." + pos), encoding="latin-1") as f:
            for line in f:
                if line.startswith(" "):
                    continue
                fields = line.split(" ")
                for w in range(int(fields[3], 16)):
                    word = re.sub(r"\((a|p|ip)\)$", "", fields[4 + 2 * w]).replace("_", " ")
                    cased.setdefault(word.lower(), word)
    return sorted(cased.get(l, l) for l in lemmas)


def lookup(cli, dic, word):
    r = subprocess.run([cli, "--dict", dic, "lookup", word, "--ladder", "quick"], capture_output=True)
    first = r.stdout.decode("latin-1").split("\t", 1)[0].strip()
    return int(first) if r.returncode == 0 and first.lstrip("-").isdigit() else -1


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("data")
    ap.add_argument("--cli", default=os.path.join(here, "..", "..", "build", "tools", "lexvra-cli"))
    ap.add_argument("--wordnet", default="/usr/share/wordnet")
    ap.add_argument("--sample", type=int, default=1000)
    ap.add_argument("--seed", type=int, default=12)
    a = ap.parse_args()
    dic = os.path.join(a.data, "lexvra.dic")
    keys, texts = read_source(os.path.join(a.data, "lexvra-source.txt"))

    lemmas = wordnet_lemmas(a.wordnet)
    sample = random.Random(a.seed).sample(lemmas, min(a.sample, len(lemmas)))
    found = held = 0
    missed = []
    for lemma in sample:
        n = lookup(a.cli, dic, lemma)
        if n < 0:
            missed.append(lemma)
            continue
        found += 1
        low = lemma.lower()
        if keys[n].lower() == low or low in plain(texts[n]).lower():
            held += 1
    print(f"WordNet lemmas found (sample of {len(sample)}, seed {a.seed}): {found} ({100.0 * found / len(sample):.1f}%),"
          f" entry holding the lemma: {held} ({100.0 * held / len(sample):.1f}%)")
    print("  missed, first 25: " + ", ".join(missed[:25]))
    results = []
    for word in LISTED:
        n = lookup(a.cli, dic, word)
        results.append(f"{word}={'-' if n < 0 else keys[n]}")
    print("listed forms: " + "; ".join(results))
    print(f"listed forms found: {sum(1 for r in results if not r.endswith('=-'))} of {len(LISTED)}")

    origins = [o for t in texts for o in sections(t, "ah")]
    form_list = re.compile(r"^\s*(\(\S+\)\s*)?(Compar\.|Superl\.|pl\.|imp\.|p\. ?p\.|pres\.|3d pers|obs\. imp\.)", re.I)
    lists = [o for o in origins if form_list.search(plain(o))]
    lost = [o for o in origins if "?" in plain(o) or "&" + "gd" in o]
    greek = [o for o in origins if re.search(r"\w`\w|'\w+`", plain(o))]
    # Webster's root numbers follow the root sign ([root]68, 245.), which
    # the builder writes as the code &mj; other numbers in an origin are
    # dates, prices and citations (1854-55, p. 36, Luke xvi. 20).
    roots = [o for o in origins if re.search(r"\[root\]|&mj\s*\d", o)]
    gcide_senses = [o for o in origins if re.search(r"\bsenses? (\d|\(?[a-z]\))", plain(o))]
    print(f"entries with an origin: {sum(1 for t in texts if '{ah' in t)}")
    print(f"origins that are lists of forms: {len(lists)}")
    print(f"origins with '?' lost characters: {len(lost)}; with ASCII Greek accents: {len(greek)};"
          f" with root numbers: {len(roots)}")
    print(f"origins naming GCIDE's sense numbers (in sense 10 ...): {len(gcide_senses)}")

    doubled = 0
    nested = 0
    for t in texts:
        for sense in sections(t, "ci"):
            labels = re.findall(r"\{al([^{}]*)\}", sense)
            rest = plain(re.sub(r"\{al[^{}]*\}", "", sense)).lower()
            if len(labels) != len(set(labels)) or any("(" + x.lower() + ")" in rest for x in labels):
                doubled += 1
            elif any(x != y and (x in y or y in x) for x in labels for y in labels):
                nested += 1
    print(f"senses with a label shown twice: {doubled}; with a label inside another: {nested}")

    obsolete = sum(t.count("[Obs.]") for t in texts)
    ascii_quotes = sum(len(re.findall(r"`[^`']+'", plain(t))) for t in texts)
    dashes = sum(plain(t).count("--") for t in texts)
    print(f"[Obs.] senses: {obsolete}; WordNet `...' quotings: {ascii_quotes}; '--' dashes: {dashes}")

    index = {k: i for i, k in enumerate(keys)}
    heteronyms = []
    for w in HETERONYMS:
        t = texts[index[w]] if w in index else ""
        # Different pronunciations the entry shows (present shows its
        # adjective's and its noun's, which are alike, after the head's).
        heteronyms.append(f"{w}={len(set(sections(t, 'cb')))}")
    print("pronunciations of heteronyms: " + ", ".join(heteronyms))
    return 0


if __name__ == "__main__":
    sys.exit(main())
