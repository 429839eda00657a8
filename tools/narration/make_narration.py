#!/usr/bin/env python3
"""Speaks one chapter of a generated translation with espeak-ng, a clip per verse, joins
the clips into one MP3 chapter recording and writes its verse timing document from the
clip lengths, so that the local backend can serve a narrated chapter end to end.

    make_narration.py --book-json <books/john.json> --translation kjv --book john --chapter 3
        --out <bucket folder>/<edition> --seed <seed file> --edition kjv-espeak --base-url <url>

The edition's files land in <out>/<book>/<chapter>.mp3 and .timing.json; the seed file
holds the catalogue row that points at them.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

# A short pause between verses, in seconds, as a reader takes breath.
GAP_SECONDS = 0.35


def run(args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def duration_of(path):
    out = subprocess.run(["soxi", "-D", path], check=True, capture_output=True, text=True).stdout
    return float(out.strip())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--book-json", required=True)
    parser.add_argument("--translation", required=True)
    parser.add_argument("--book", required=True)
    parser.add_argument("--chapter", type=int, required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--seed", required=True)
    parser.add_argument("--edition", required=True)
    parser.add_argument("--base-url", required=True)
    parser.add_argument("--voice", default="en-gb")
    parser.add_argument("--rate", default="165")
    args = parser.parse_args()

    with open(args.book_json, encoding="utf-8") as f:
        book = json.load(f)
    chapter = next((c for c in book["chapters"] if c["number"] == args.chapter), None)
    if chapter is None:
        sys.exit(f"[narration] {args.book} {args.chapter} is not in {args.book_json}")

    book_dir = os.path.join(args.out, args.book)
    os.makedirs(book_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        gap = os.path.join(work, "gap.wav")
        run(["sox", "-n", "-r", "22050", "-c", "1", gap, "trim", "0", str(GAP_SECONDS)])
        parts = []
        spans = []
        at = 0.0
        for verse in chapter["verses"]:
            text = verse["text"].strip()
            if not text:
                continue
            clip = os.path.join(work, f"{verse['number']}.wav")
            run(["espeak-ng", "-v", args.voice, "-s", args.rate, "-w", clip, text])
            # espeak-ng writes 22,050 Hz mono; the gap matches it so sox can join them.
            length = duration_of(clip)
            spans.append({"v": verse["number"], "startMs": round(at * 1000), "endMs": round((at + length) * 1000)})
            parts += [clip, gap]
            at += length + GAP_SECONDS
        joined = os.path.join(work, "chapter.wav")
        run(["sox", *parts, joined])
        total = duration_of(joined)
        mp3 = os.path.join(book_dir, f"{args.chapter}.mp3")
        run(["lame", "--quiet", "-b", "64", joined, mp3])

    timing = {
        "format": "bible-verse-timing-v1",
        "translation": args.translation,
        "book": args.book,
        "chapter": args.chapter,
        "durationMs": round(total * 1000),
        "verses": spans,
    }
    with open(os.path.join(book_dir, f"{args.chapter}.timing.json"), "w", encoding="utf-8") as f:
        json.dump(timing, f, indent=1)
        f.write("\n")

    row = {
        "id": args.edition,
        "translation": args.translation,
        "name": f"{book.get('translation', args.translation)} (synthetic voice)",
        "reader": "espeak-ng",
        "license": "Public domain text; synthetic voice",
        "base_url": args.base_url.rstrip("/") + "/" + args.edition,
        "sort_order": 0,
        "version": 1,
    }
    os.makedirs(os.path.dirname(args.seed), exist_ok=True)
    with open(args.seed, "w", encoding="utf-8") as f:
        json.dump({"tables": {"bible_audio_catalog": [row]}}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
