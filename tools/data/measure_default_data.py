#!/usr/bin/env python3
"""Prints the figures a demanding reader checks in a build of the default
dictionary: how many WordNet lemmas the quick lookup finds, the forms a
reader types often, and counts of faults in the entry texts (origins that
are lists of forms or show lost characters, doubled labels, pronunciations
of heteronyms, obsolete senses, WordNet's ASCII quoting); where the lemmas
without an entry are filed (phrases that hold their headword or say why
they are there, phrases under function words, a random sample of phrases
to read); where the most frequent inflected forms lead; the main stress
against CMU's and GCIDE's (tools/pron/check_pronunciations.py); today's
words; examples, labels and origins; what the command line prints.

usage: measure_default_data.py DATA_DIR [--cli PATH] [--wordnet DIR] [--sample N] [--seed S]
                               [--phrases-out FILE]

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
# Today's words a reader looks up (the supplement of today's English).
MODERN = ["smartphone", "app", "selfie", "hashtag", "emoji", "Wi-Fi", "texting", "email", "website",
          "podcast", "blog", "streaming", "tweet", "troll", "cloud", "meme", "spam", "login", "password",
          "download", "upload", "online", "offline", "influencer", "binge-watch"]
# Phrases built on function words that a reader types.
FUNCTION_PHRASES = ["look forward to", "because of", "instead of", "in front of", "in spite of",
                    "as well as", "according to", "put up with", "come up with", "run out of"]
RACES = re.compile(r"\b(Caucasoid|Negroid|Mongoloid|Australoid|white race)\b")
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
    ap.add_argument("--phrases-out", help="write the random 200 phrases here, to read")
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

    measure_placement(keys, texts, a)
    measure_forms(keys, texts, index, a, dic)
    measure_stress(a)
    measure_today(keys, texts, index, a, dic)
    measure_text(keys, texts, index, origins)
    measure_cli(a, dic)
    return 0


def function_words():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "function-words.txt"), encoding="utf-8") as f:
        return {line.split(":", 1)[1].strip() for line in f if line.startswith("word:")}


def phrases_of(text):
    """(title, relation or "") of every phrase an entry shows."""
    cut = min([i for i in (text.find("{ca"), text.find("{cd")) if i >= 0] or [len(text)])
    return [(m.group(1), m.group(3) or "")
            for m in re.finditer(r"\{cn((?:\{bc[^{}]*\}(?:, )?)+)( \{al([^{}]*)\})?\}", text[cut:])]


IRREGULAR = {}


def irregular_forms(wordnet):
    """base -> its irregular forms, from WordNet's exception lists."""
    for pos in ("noun", "verb", "adj", "adv"):
        with open(os.path.join(wordnet, pos + ".exc"), encoding="latin-1") as f:
            for line in f:
                form, *bases = line.split()
                for base in bases:
                    IRREGULAR.setdefault(base, set()).add(form)


def holds(title, headword):
    """True when a phrase's title holds the headword or a form of it (feet
    in crow's feet, under foot; cafe in cafe royale, under café)."""
    coded = "&" in headword  # an accented letter, written as its code
    head = re.sub(r"&[a-u][a-p]", "", headword).lower().replace("-", " ")
    text = re.sub(r"&[a-u][a-p]", "", plain(title)).lower().replace("-", " ")
    if " " in head or "'" in head:
        return head in text
    stem = head[:max(3, len(head) - 2)]
    words = [w for w in re.split(r"[ ,']+", text) if w]
    return any(w.startswith(stem) or (coded and stem in w) or w in IRREGULAR.get(head, ())
               for w in words)


def measure_placement(keys, texts, a):
    fw = function_words()
    irregular_forms(a.wordnet)
    total = holding = told = neither = under_fw = fw_foreign = 0
    shown = []
    for k, t in zip(keys, texts):
        for title, relation in phrases_of(t):
            total += 1
            has = holds(title, k)
            holding += has
            told += bool(relation) and not has
            neither += not has and not relation
            shown.append((k, plain(title), relation))
            if k in fw:
                under_fw += 1
                fw_foreign += not has
    print(f"phrases shown: {total}; holding the headword or a form of it: {holding};"
          f" saying why they are there: {told}; neither: {neither}")
    print(f"phrases under the {len(fw)} function words: {under_fw}, not holding the word: {fw_foreign}")
    sample = random.Random(a.seed).sample(shown, min(200, len(shown)))
    ok = sum(1 for k, title, relation in sample if relation or holds(title, k))
    print(f"random 200 phrases (seed {a.seed}): {ok} hold their headword or say why they are there")
    if a.phrases_out:
        with open(a.phrases_out, "w", encoding="utf-8") as f:
            for k, title, relation in sample:
                f.write(f"{k}\t{title}\t{relation}\n")
        print(f"  the 200 written to {a.phrases_out}, to read")


def wordnet_tags(folder):
    tags = {}
    with open(os.path.join(folder, "index.sense"), encoding="latin-1") as f:
        for line in f:
            key, _, _, count = line.split()
            lemma = key.split("%", 1)[0].replace("_", " ")
            tags[lemma] = tags.get(lemma, 0) + int(count)
    return tags


def frequent_forms(wordnet, scowl_dir="/usr/share/dict/scowl", count=200):
    """The inflected forms readers meet most: WordNet's irregular forms and
    the regular ones SCOWL lists, most common level first, then by the
    tagged senses of their word."""
    level = {}
    for name in os.listdir(scowl_dir):
        m = re.fullmatch(r"(english|american)-words\.(\d+)", name)
        if not m:
            continue
        with open(os.path.join(scowl_dir, name), encoding="latin-1") as f:
            for w in f:
                w = w.strip()
                level[w] = min(level.get(w, 1000), int(m.group(2)))
    tags = wordnet_tags(wordnet)
    pairs = {}
    for pos in ("noun", "verb", "adj"):
        with open(os.path.join(wordnet, pos + ".exc"), encoding="latin-1") as f:
            for line in f:
                form, base = line.split()[:2]
                if form != base and "_" not in form:
                    pairs.setdefault(form, base)
        with open(os.path.join(wordnet, "index." + pos), encoding="latin-1") as f:
            for line in f:
                if line.startswith(" "):
                    continue
                base = line.split(" ", 1)[0]
                if not base.isalpha():
                    continue
                forms = [base + "s", base + "es", base + "ed", base + "d", base + "ing",
                         base[:-1] + "ing", base[:-1] + "ies", base[:-1] + "ied",
                         base + base[-1] + "ed", base + base[-1] + "ing"]
                for form in forms:
                    if form in level and form != base:
                        pairs.setdefault(form, base)
    ranked = sorted((f for f in pairs if f in level),
                    key=lambda f: (level[f], -tags.get(pairs[f], 0), f))
    return [(f, pairs[f]) for f in ranked[:count]]


def lookup_ladder(cli, dic, word, ladder):
    r = subprocess.run([cli, "--dict", dic, "lookup", word, "--ladder", ladder], capture_output=True)
    first = r.stdout.decode("utf-8", "replace").split("\t", 1)[0].strip()
    return int(first) if r.returncode == 0 and first.lstrip("-").isdigit() else -1


def measure_forms(keys, texts, index, a, dic):
    forms = frequent_forms(a.wordnet)
    landed = {"quick": 0, "click": 0}
    failed = []
    for form, base in forms:
        target = index.get(base, -1)
        for ladder in landed:
            n = lookup_ladder(a.cli, dic, form, ladder)
            lead = target >= 0 and n >= 0 and re.search(r"\}: [a-z ]+ of \{bm\{dk#%d#" % target, texts[n])
            if n >= 0 and (n == target or keys[n].lower() == base or lead):
                landed[ladder] += 1
            elif ladder == "quick":
                failed.append(f"{form}->{keys[n] if n >= 0 else '-'}")
    print(f"the {len(forms)} most frequent inflected forms (SCOWL level, then their word's tagged senses):"
          f" quick lookup lands on their word or a line leading to it for {landed['quick']},"
          f" a click for {landed['click']}")
    if failed:
        print("  not: " + ", ".join(failed[:25]))


def measure_stress(a):
    here = os.path.dirname(os.path.abspath(__file__))
    script = os.path.join(here, "..", "pron", "check_pronunciations.py")
    r = subprocess.run([sys.executable, script, a.data, "--list", "0"], capture_output=True, text=True)
    for line in r.stdout.splitlines()[:6]:
        print("stress: " + line.strip())


def measure_today(keys, texts, index, a, dic):
    found = [w for w in MODERN if lookup(a.cli, dic, w) >= 0]
    print(f"today's words found: {len(found)} of {len(MODERN)}"
          + (f" (missing: {', '.join(w for w in MODERN if w not in found)})" if len(found) < len(MODERN) else ""))
    phrases = [p for p in FUNCTION_PHRASES if lookup(a.cli, dic, p) >= 0]
    print(f"phrases of function words found: {len(phrases)} of {len(FUNCTION_PHRASES)}")


def measure_text(keys, texts, index, origins):
    examples = holding = quoted = 0
    for k, t in zip(keys, texts):
        cut = min([i for i in (t.find("{ca"), t.find("{cd")) if i >= 0] or [len(t)])
        body = t[:cut]
        for ex in re.findall(r"\{bb((?:[^{}]|\{[^{}]*\})*)\}", body):
            examples += 1
            quoted += ex.startswith("{ce")
            stem = k.lower().split(" ")[0][:max(3, len(k) - 2)]
            holding += bool(re.search(r"\b" + re.escape(stem), plain(ex).lower()))
    colons = sum(t.count("::") for t in texts)
    print(f"examples of entries (not phrases): {examples}; holding the headword's stem: {holding}"
          f" ({100.0 * holding / max(1, examples):.1f}%); opening with a quoted word: {quoted};"
          f" doubled colons: {colons}")
    race_unlabeled = 0
    for t in texts:
        for sense in sections(t, "ci"):
            if RACES.search(plain(sense)) and not re.search(r"\{al(dated|offensive|derogatory)\}", sense):
                race_unlabeled += 1
    def first_sense(word):
        t = texts[index[word]] if word in index else ""
        return plain(sections(t, "ci")[0]) if sections(t, "ci") else ""
    print(f"senses naming races by an old classification without a label: {race_unlabeled};"
          f" cookie: '{first_sense('cookie')[:60]}'; whilst: '{first_sense('whilst')[:40]}'")
    off = texts[index["off"]] if "off" in index else ""
    print(f"off labeled archaic: {'{alarchaic}' in off}; OK shows an adjective:"
          f" {'{aiadjective}' in (texts[index['OK']] if 'OK' in index else '')};"
          f" for shows a conjunction: {'{aiconjunction}' in (texts[index['for']] if 'for' in index else '')}")
    numbers = [o for o in origins if re.search(r"\b(1st|2d|3d|[4-9]th) [A-Za-z{]", plain(o))]
    brackets = [o for o in origins if re.search(r"\[[a-zA-Z^=.`'\"~-]{1,3}\]", plain(o))]
    codes = [o for o in origins if re.search(r"[a-z&]>[a-z]|[a-z\]]/[a-z]", plain(o))]
    print(f"origins with Webster's homograph numbers: {len(numbers)}; with letter codes in brackets:"
          f" {len(brackets)}; with GCIDE's slips (t>ae/ra): {len(codes)}")


def measure_cli(a, dic):
    r = subprocess.run([a.cli, "--dict", dic, "lookup", "caf\u00e9"], capture_output=True)
    print(f"lookup café prints: {r.stdout.decode('utf-8', 'replace').strip()!r}")


if __name__ == "__main__":
    sys.exit(main())
