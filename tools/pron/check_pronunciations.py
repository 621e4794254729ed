#!/usr/bin/env python3
"""Checks the stress of the dictionary's pronunciations against two other
sources, CMU's pronouncing dictionary (Debian package festlex-cmu:
syllabified, stress on each syllable) and GCIDE's syllabified headwords (the
main stress marked with ", a lighter one with `), and writes the table of
stress corrections the builder applies.

usage: check_pronunciations.py DATA_DIR [--sample N] [--seed S] [--write TABLE]
                               [--cmu FILE] [--gcide FILE] [--list N]

DATA_DIR holds lexvra-source.txt as `lexvra-build dictionary` writes it.

For every one-word headword that both CMU and GCIDE know, the two agree on
where the main stress falls when GCIDE gives as many syllables as CMU and
CMU stresses only the syllable of GCIDE's main stress (the list marks
primary and secondary stress alike, so a word it stresses twice tells
nothing), and neither stresses the word two ways (a heteronym's head says
its first part of speech). The dictionary agrees with them when its main
stress mark falls on the same syllable, counting syllables from the start of
the word up to the mark; its own syllables are the vowels of the
pronunciation alphabet, a diphthong one syllable, aɪə two, a long vowel
and the vowel after it two (iːə), as the builder counts
them (MainStressSyllable in tools/pron/PronAlphabet.h).

Printed: the agreement over every headword with such a reference and over a
seeded random sample; the words of two or more syllables shown with no main
stress or with more than one; and the disagreements. With --write, the
disagreements where the dictionary has as many syllables as the reference,
except the British stresses reviewed in british-stress.txt, are written as TABLE (tools/pron/stress-corrections.txt), one word a line:
"word<TAB>syllable of the main stress, from 0<TAB>evidence". The builder
moves espeak-ng's main stress there when the syllable has a full vowel
(tools/pron/Readings.cpp); words whose syllables differ from the reference
need a correction of their phonemes by hand and are listed.
"""
import argparse
import gzip
import os
import random
import re
import sys

# Vowel codes of the pronunciation alphabet (docs/pronunciation.md).
VOWELS = {"&rh", "&ql", "&qm", "&rb", "&rf", "&re", "&qi", "&ro", "&si", "&rk", "&ra", "&qj",
          "&pm", "&pn", "&po", "&pp", "&pl"}
PRIMARY, SECONDARY, LENGTH, WORD_GAP = "&qb", "&qc", "&qh", "&qa"
OPEN_OPTIONAL, CLOSE_OPTIONAL = "&qd", "&qe"
CODE = re.compile(r"&[a-u][a-p]")
HEAD_PRONUNCIATION = re.compile(r"^\{(?:eb#\d+#|bf)[^{}]*\}(?:\{ba\d+\})? \{cb([^{}]*)\}")


def syllables(markup):
    """(syllable count, [syllable index of each primary mark], secondary marks) of
    pronunciation markup, or None for more than one word."""
    codes = CODE.findall(markup)
    if WORD_GAP in codes:
        return None
    count, primaries, secondaries, run = 0, [], 0, []

    def close_run():
        nonlocal count
        if not run:
            return
        # aɪə is two syllables; every other run of vowels one.
        count += 2 if run == ["&rh", "&qm", "&qi"] else 1
        run.clear()

    for c in codes:
        if c in VOWELS:
            run.append(c)
            continue
        if c == LENGTH:
            # A long vowel ends its syllable: iːə is two (reassess).
            close_run()
            continue
        close_run()
        if c == PRIMARY:
            primaries.append(count)
        elif c == SECONDARY:
            secondaries += 1
    close_run()
    return count, primaries, secondaries


def read_source(path):
    """headword -> head pronunciation markup, for one-word headwords of letters."""
    out = {}
    with open(path, encoding="latin-1") as f:
        for line in f:
            if not line.startswith("E\t"):
                continue
            _, key, text = line.rstrip("\n").split("\t", 2)
            if not re.fullmatch(r"[A-Za-z]+", key):
                continue
            m = HEAD_PRONUNCIATION.match(text)
            if m:
                out.setdefault(key.lower(), m.group(1))
    return out


def read_cmu(path):
    """word -> list of (syllable count, set of stressed syllables)."""
    out = {}
    line_re = re.compile(r'^\("([^"]+)" \S+ \((.*)\)\)$')
    with open(path, encoding="latin-1") as f:
        for line in f:
            m = line_re.match(line.strip())
            if not m:
                continue
            stresses = [int(s) for s in re.findall(r"\) (\d)\)", m.group(2))]
            if stresses:
                out.setdefault(m.group(1), []).append(
                    (len(stresses), {i for i, s in enumerate(stresses) if s > 0}))
    return out


def read_gcide(path):
    """word (lower case) -> list of (syllable count, main stress syllable), from
    the syllabified form of every headword written as one word."""
    out = {}
    head = re.compile(r"^([A-Za-z][A-Za-z]*) \\([^\\]+)\\", re.M)
    with gzip.open(path, "rt", encoding="latin-1") as f:
        text = f.read()
    for m in head.finditer(text):
        form = m.group(2)
        if " " in form or not re.fullmatch(r"[A-Za-z*\"`'-]+", form):
            continue
        count, main = 1, None
        for i, c in enumerate(form):
            if c in "*-`\"'" and i + 1 < len(form):
                if c == '"' and main is None:
                    main = count - 1
                count += 1
            elif c == '"' and main is None:
                main = count - 1
        if main is None:
            continue
        out.setdefault(m.group(1).lower(), []).append((count, main))
    return out


def heteronym(word, cmu, gcide):
    """True when a source stresses the word two ways (record the noun, the
    verb): the head says its first part of speech, which a source's other
    reading does not tell."""
    return len({main for count, main in gcide.get(word, [])}) > 1 or \
        len({frozenset(stressed) for count, stressed in cmu.get(word, [])}) > 1


def reference(word, cmu, gcide):
    """(syllable count, main stress syllable, evidence) both sources agree on, or None."""
    if heteronym(word, cmu, gcide):
        return None
    for g_count, g_main in gcide.get(word, []):
        for c_count, c_stressed in cmu.get(word, []):
            # This CMU list marks primary and secondary stress alike: only a
            # word it stresses once tells where the main stress is.
            if g_count == c_count and c_stressed == {g_main}:
                return g_count, g_main, f"CMU {c_count} syllables, stressed {sorted(c_stressed)}; " \
                                        f"GCIDE main stress on syllable {g_main}"
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("data")
    ap.add_argument("--cmu", default="/usr/share/festival/dicts/cmu/cmudict-0.4.out")
    ap.add_argument("--gcide", default="/usr/share/dictd/gcide.dict.dz")
    ap.add_argument("--sample", type=int, default=300)
    ap.add_argument("--seed", type=int, default=19)
    ap.add_argument("--write", metavar="TABLE")
    ap.add_argument("--list", type=int, default=20, help="disagreements to print")
    ap.add_argument("--british", default=os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                      "british-stress.txt"),
                    help="words whose British stress is espeak-ng's (reviewed)")
    a = ap.parse_args()
    if not os.path.exists(a.cmu):
        sys.exit(f"{a.cmu} is missing: install the package festlex-cmu")
    shown = read_source(os.path.join(a.data, "lexvra-source.txt"))
    cmu, gcide = read_cmu(a.cmu), read_gcide(a.gcide)
    british = set()
    with open(a.british, encoding="utf-8") as f:
        british = {line.strip() for line in f if line.strip() and not line.startswith("#")}

    checked, agree, disagree, unstressed, doubled = [], [], [], [], []
    for word in sorted(shown):
        s = syllables(shown[word])
        if s is None:
            continue
        count, primaries, _ = s
        if count >= 2 and not primaries:
            unstressed.append(word)
        if len(primaries) > 1:
            doubled.append(word)
        ref = reference(word, cmu, gcide)
        if ref is None or not primaries:
            continue
        checked.append(word)
        if primaries[-1] == ref[1]:
            agree.append(word)
        else:
            disagree.append((word, count, primaries[-1], ref))

    print(f"one-word headwords with a pronunciation: {len(shown)}")
    print(f"  of two or more syllables with no main stress: {len(unstressed)}"
          + (f" ({', '.join(unstressed[:10])})" if unstressed else ""))
    print(f"  with more than one main stress: {len(doubled)}"
          + (f" ({', '.join(doubled[:10])})" if doubled else ""))
    print(f"known to CMU and GCIDE alike: {len(checked)}; the dictionary's main stress agrees: "
          f"{len(agree)} ({100.0 * len(agree) / max(1, len(checked)):.1f}%)")
    # The sample is drawn from the words the two sources give a reference
    # for, whatever the build, so that two builds are read on the same words.
    known = sorted(w for w in cmu if re.fullmatch(r"[a-z]+", w) and reference(w, cmu, gcide))
    sample = random.Random(a.seed).sample(known, min(a.sample, len(known)))
    shown_sample = [w for w in sample if w in set(checked)]
    in_sample = sum(1 for w in shown_sample if w in set(agree))
    print(f"random sample of {len(sample)} of them (seed {a.seed}): {len(shown_sample)} headwords, "
          f"{in_sample} agree ({100.0 * in_sample / max(1, len(shown_sample)):.1f}%); disagreeing: "
          + ", ".join(w for w in shown_sample if w not in set(agree)))
    kept = [d for d in disagree if d[0] in british]
    movable = [d for d in disagree if d[1] == d[3][0] and d[0] not in british]
    other = [d for d in disagree if d[1] != d[3][0] and d[0] not in british]
    print(f"disagreements: {len(disagree)}; British stresses kept ({os.path.basename(a.british)}):"
          f" {len(kept)}; to correct, as many syllables as the reference: {len(movable)};"
          f" another number of syllables (for a correction by hand): {len(other)}")
    for word, count, main, ref in disagree[:a.list]:
        print(f"  {word}: {count} syllables, main stress on {main}; {ref[2]}")
    if a.write:
        # A build reads the table it was made with: the words it corrected
        # agree now and stay in the table while the sources still say so.
        if os.path.exists(a.write):
            listed = {d[0] for d in movable}
            with open(a.write, encoding="utf-8") as f:
                for line in f:
                    word = line.split("\t", 1)[0]
                    if line.startswith("#") or word in listed or word in british:
                        continue
                    ref = reference(word, cmu, gcide)
                    if ref:
                        movable.append((word, ref[0], ref[1], ref))
            movable.sort()
        with open(a.write, "w", encoding="utf-8") as f:
            f.write("# Written by tools/pron/check_pronunciations.py --write; do not edit.\n"
                    "# Words whose main stress CMU's pronouncing dictionary and GCIDE's\n"
                    "# syllabified headwords put on another syllable than espeak-ng does:\n"
                    "# word, syllable of the main stress (from 0), evidence.\n")
            for word, count, main, ref in movable:
                f.write(f"{word}\t{ref[1]}\t{ref[2]}\n")
        print(f"wrote {len(movable)} corrections of the main stress to {a.write}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
