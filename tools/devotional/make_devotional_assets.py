#!/usr/bin/env python3
"""Writes the built-in daily-verse pools and reading plans from the canon.

Inputs: the canon file and the KJV book files that the asset generator writes into the
build tree (assets/bible/bible-index.json, assets/bible/translations/kjv/books/*.json),
and the two hand-chosen verse lists beside this script (key_verses.txt, one key verse
for every chapter, and votd_curated.txt, the verse-of-the-day rotation).

Outputs, below --out (the source tree by default):
  assets/devotional/chapter_key_verses.json   one key verse for each of the 1,189 chapters
  assets/widgets/votd_curated.json            the curated verse-of-the-day rotation
  assets/devotional/fourfold_plan.json        365 days, four tracks, the whole Bible
  assets/devotional/genre_weekly_plan.json    a different genre each day of the week
  assets/devotional/nt_year_plan.json         the New Testament on weekdays
  assets/devotional/psalms_proverbs_plan.json Psalms and Proverbs twice in a year

Every reference is checked against the KJV's chapters and verse counts; a bad entry
stops the run. Run it again after changing a list:

  python3 tools/devotional/make_devotional_assets.py --assets build/generated-assets
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DAYS = 365
WEEKS = 52


class Canon:
    def __init__(self, asset_root):
        bible = os.path.join(asset_root, "assets", "bible")
        with open(os.path.join(bible, "bible-index.json"), encoding="utf-8") as f:
            self.books = json.load(f)["books"]
        self.ids = [b["id"] for b in self.books]
        self.names = {b["id"]: b["name"] for b in self.books}
        self.verse_counts = {}
        for book in self.books:
            path = os.path.join(bible, "translations", "kjv", "books", book["id"] + ".json")
            with open(path, encoding="utf-8") as f:
                chapters = json.load(f)["chapters"]
            counts = [len(c["verses"]) for c in chapters]
            if len(counts) != book["chapterCount"]:
                sys.exit(f"{book['id']}: the KJV has {len(counts)} chapters, the canon {book['chapterCount']}")
            self.verse_counts[book["id"]] = counts

    def chapters(self, first, last):
        """Every (book id, chapter) from the first book to the last, in canon order."""
        books = self.ids[self.ids.index(first): self.ids.index(last) + 1]
        return [(b, c) for b in books for c in range(1, len(self.verse_counts[b]) + 1)]

    def verses(self, book, chapter):
        return self.verse_counts[book][chapter - 1]

    def book_label(self, book, single):
        # One psalm is "Psalm 23", as readers cite it; several are "Psalms 1–2".
        if book == "psalms" and single:
            return "Psalm"
        return self.names[book]

    def verse_citation(self, book, chapter, start, end):
        verses = str(start) if start == end else f"{start}-{end}"
        return f"{self.book_label(book, True)} {chapter}:{verses}"

    def chapter_citation(self, book, first, last):
        chapters = str(first) if first == last else f"{first}\u2013{last}"
        return f"{self.book_label(book, first == last)} {chapters}"


def parse_reference(canon, book, token, where):
    chapter, _, verses = token.partition(":")
    start, _, end = verses.partition("-")
    try:
        chapter, start, end = int(chapter), int(start), int(end or start)
    except ValueError:
        sys.exit(f"{where}: cannot read {book} {token}")
    if book not in canon.verse_counts:
        sys.exit(f"{where}: unknown book {book}")
    if not 1 <= chapter <= len(canon.verse_counts[book]):
        sys.exit(f"{where}: {book} has no chapter {chapter}")
    if not 1 <= start <= end <= canon.verses(book, chapter):
        sys.exit(f"{where}: {book} {chapter} has no verses {start}-{end}")
    return {
        "bookId": book,
        "chapter": chapter,
        "verseStart": start,
        "verseEnd": end,
        "citation": canon.verse_citation(book, chapter, start, end),
    }


def list_lines(path):
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if line and not line.startswith("#"):
                yield f"{os.path.basename(path)}:{number}", line.split()


def key_verses(canon):
    entries = []
    seen_books = []
    for where, (book, *tokens) in list_lines(os.path.join(HERE, "key_verses.txt")):
        refs = [parse_reference(canon, book, token, where) for token in tokens]
        if [r["chapter"] for r in refs] != list(range(1, len(canon.verse_counts[book]) + 1)):
            sys.exit(f"{where}: {book} needs one key verse for each chapter in turn")
        seen_books.append(book)
        entries.extend(refs)
    if seen_books != canon.ids:
        sys.exit("key_verses.txt must list every book once, in canon order")
    return entries


def curated_verses(canon):
    entries = []
    seen = set()
    for where, tokens in list_lines(os.path.join(HERE, "votd_curated.txt")):
        if len(tokens) != 2:
            sys.exit(f"{where}: expected '<book id> <chapter>:<verses>'")
        entry = parse_reference(canon, tokens[0], tokens[1], where)
        if entry["citation"] in seen:
            sys.exit(f"{where}: {entry['citation']} is listed twice")
        seen.add(entry["citation"])
        entries.append(entry)
    return entries


def allot_days(canon, chapters, days):
    """Gives every chapter one day and the days left to the longest chapters, one at a
    time to the chapter with the most verses per day so far (ties: the earlier one)."""
    if len(chapters) > days:
        sys.exit(f"a track of {len(chapters)} chapters does not fit in {days} days")
    allotted = [1] * len(chapters)
    for _ in range(days - len(chapters)):
        best = max(range(len(chapters)), key=lambda i: (canon.verses(*chapters[i]) / allotted[i], -i))
        allotted[best] += 1
    return [chapter for chapter, n in zip(chapters, allotted) for _ in range(n)]


def fourfold_plan(canon):
    tracks = [
        canon.chapters("genesis", "2-kings"),
        canon.chapters("1-chronicles", "song-of-solomon"),
        canon.chapters("isaiah", "malachi"),
        canon.chapters("matthew", "revelation"),
    ]
    days = [allot_days(canon, track, DAYS) for track in tracks]
    return {
        "days": [
            [{"bookId": b, "chapter": c, "citation": canon.chapter_citation(b, c, c)} for b, c in day]
            for day in zip(*days)
        ]
    }


def partition(canon, chapters, groups):
    """Cuts a run of chapters into `groups` consecutive spans, none across a book
    boundary, with verse totals as even as possible (least sum of squares)."""
    n = len(chapters)
    verses = [canon.verses(*c) for c in chapters]
    prefix = [0]
    for v in verses:
        prefix.append(prefix[-1] + v)
    # starts[j]: the first index of the book run that chapter j-1 belongs to, so a span
    # (i, j] is valid when i >= starts[j].
    book_start = []
    for i, (book, _) in enumerate(chapters):
        book_start.append(i if i == 0 or chapters[i - 1][0] != book else book_start[-1])
    inf = float("inf")
    cost = [[inf] * (n + 1) for _ in range(groups + 1)]
    cut = [[0] * (n + 1) for _ in range(groups + 1)]
    cost[0][0] = 0
    for k in range(1, groups + 1):
        for j in range(1, n + 1):
            for i in range(j - 1, book_start[j - 1] - 1, -1):
                if cost[k - 1][i] == inf:
                    continue
                span = prefix[j] - prefix[i]
                total = cost[k - 1][i] + span * span
                if total < cost[k][j]:
                    cost[k][j] = total
                    cut[k][j] = i
    if cost[groups][n] == inf:
        sys.exit(f"{n} chapters cannot be cut into {groups} spans within their books")
    spans = []
    j = n
    for k in range(groups, 0, -1):
        i = cut[k][j]
        spans.append((i, j))
        j = i
    spans.reverse()
    result = []
    for i, j in spans:
        book, first = chapters[i]
        last = chapters[j - 1][1]
        result.append({"bookId": book, "chapter": first, "end": last, "citation": canon.chapter_citation(book, first, last)})
    return result


def weekly_plan(weekdays, labels, tracks):
    if any(len(track) != WEEKS for track in tracks):
        sys.exit("every track needs one entry for each of the 52 weeks")
    plan = {"weekdays": weekdays}
    if labels:
        plan["trackLabels"] = labels
    plan["weeks"] = [list(week) for week in zip(*tracks)]
    return plan


def genre_weekly_plan(canon):
    genres = [
        (7, "Epistles", canon.chapters("romans", "jude")),
        (1, "The Law", canon.chapters("genesis", "deuteronomy")),
        (2, "History", canon.chapters("joshua", "esther") + canon.chapters("acts", "acts")),
        (3, "Psalms", canon.chapters("psalms", "psalms")),
        (4, "Poetry", canon.chapters("job", "job") + canon.chapters("proverbs", "song-of-solomon")),
        (5, "Prophecy", canon.chapters("isaiah", "malachi") + canon.chapters("revelation", "revelation")),
        (6, "Gospels", canon.chapters("matthew", "john")),
    ]
    return weekly_plan([g[0] for g in genres], [g[1] for g in genres], [partition(canon, g[2], WEEKS) for g in genres])


def nt_year_plan(canon):
    chapters = canon.chapters("matthew", "revelation")
    weekdays = [1, 2, 3, 4, 5]
    if len(chapters) != WEEKS * len(weekdays):
        sys.exit("the New Testament no longer fills the weekdays of 52 weeks")
    entries = [{"bookId": b, "chapter": c, "end": c, "citation": canon.chapter_citation(b, c, c)} for b, c in chapters]
    tracks = [entries[t:: len(weekdays)] for t in range(len(weekdays))]
    return weekly_plan(weekdays, None, tracks)


def psalms_proverbs_plan(canon):
    # Psalms Monday to Friday and Proverbs on Saturday, each read through twice.
    psalm_days, proverb_days = 5, 1
    psalms = partition(canon, canon.chapters("psalms", "psalms"), WEEKS * psalm_days // 2) * 2
    proverbs = partition(canon, canon.chapters("proverbs", "proverbs"), WEEKS * proverb_days // 2) * 2
    tracks = [psalms[t:: psalm_days] for t in range(psalm_days)] + [proverbs]
    return weekly_plan([1, 2, 3, 4, 5, 6], ["Psalms"] * psalm_days + ["Proverbs"], tracks)


def dump(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"))


def write(out_root, path, text):
    full = os.path.join(out_root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)
    print(f"wrote {path}")


def write_lines(out_root, path, key, items, head=None):
    """One JSON object with the list under `key`, one list element a line."""
    fields = "".join(f"{dump(k)}:{dump(v)},\n" for k, v in (head or {}).items())
    body = ",\n".join(dump(item) for item in items)
    write(out_root, path, "{" + fields + dump(key) + ":[\n" + body + "\n]}\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--assets", default="build/generated-assets", help="root of the generated assets (holds assets/bible)")
    parser.add_argument("--out", default=os.path.dirname(os.path.dirname(HERE)), help="source tree to write into")
    args = parser.parse_args()
    canon = Canon(args.assets)

    write_lines(args.out, "assets/devotional/chapter_key_verses.json", "entries", key_verses(canon))
    write_lines(args.out, "assets/widgets/votd_curated.json", "entries", curated_verses(canon))
    write_lines(args.out, "assets/devotional/fourfold_plan.json", "days", fourfold_plan(canon)["days"])
    for path, plan in (
        ("assets/devotional/genre_weekly_plan.json", genre_weekly_plan(canon)),
        ("assets/devotional/nt_year_plan.json", nt_year_plan(canon)),
        ("assets/devotional/psalms_proverbs_plan.json", psalms_proverbs_plan(canon)),
    ):
        head = {k: v for k, v in plan.items() if k != "weeks"}
        write_lines(args.out, path, "weeks", plan["weeks"], head)


if __name__ == "__main__":
    main()
