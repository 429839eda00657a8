#!/usr/bin/env python3
"""Speaks one chapter of a generated translation with espeak-ng, a clip per verse, joins
the clips into one MP3 chapter recording and writes its verse timing document from the
clip lengths, so that the local backend can serve a narrated chapter end to end.

    make_narration.py --book-json <books/john.json> --translation kjv --book john --chapter 3
        --out <bucket folder>/<edition> --seed <seed file> --edition kjv-espeak --base-url <url>

The edition's files land in <out>/<book>/<chapter>.mp3 and .timing.json; the seed file
holds the catalogue row that points at them.

With --ingest-seed (and --tagged-text, the chapter's book of the generated tagged Greek
text) it also writes the local backend's canned "journal-ingest" replies: every sermon
summary streams back this chapter, read in this voice, with its verse timing as the timed
transcript, and every quiz asks five of its verses. They are labelled as canned, since
the local backend transcribes and summarises nothing.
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
    parser.add_argument("--ingest-seed")
    parser.add_argument("--tagged-text")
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

    if args.ingest_seed:
        with open(args.tagged_text, encoding="utf-8") as f:
            tagged = json.load(f)
        seed = canned_ingest_seed(book, chapter, spans, tagged)
        os.makedirs(os.path.dirname(args.ingest_seed), exist_ok=True)
        with open(args.ingest_seed, "w", encoding="utf-8") as f:
            json.dump(seed, f, ensure_ascii=False, indent=1)
            f.write("\n")


CANNED = "canned reply (local run): "
# Seconds between two events of a canned stream, so that its progress can be watched.
CANNED_INTERVAL_MS = 150
# The summary object arrives in pieces of about this many characters.
CANNED_DELTA_CHARS = 60


def moment(ms):
    seconds = ms // 1000
    return f"[{seconds // 60}:{seconds % 60:02d}]"


def canned_words(tagged, chapter, verse, glosses, start_seconds):
    """The tagged Greek words of a verse whose English gloss is one of `glosses`, in order."""
    words = []
    for form, strongs, _morph, gloss, _translit, *_ in tagged[str(chapter)][str(verse)]:
        if gloss in glosses:
            words.append({"word": form.replace("\\", "").rstrip(",."), "language": "greek", "strongs": strongs,
                          "gloss": gloss, "ref": f"John {chapter}:{verse}", "timestamp": start_seconds})
    return words


def canned_ingest_seed(book, chapter, spans, tagged):
    number = chapter["number"]
    name = book.get("name", "John")
    verses = {v["number"]: v["text"].strip() for v in chapter["verses"] if v["text"].strip()}
    starts = {span["v"]: span["startMs"] for span in spans}
    text = " ".join(verses[n] for n in sorted(verses))
    timed = "\n".join(f"{moment(starts[n])} {verses[n]}" for n in sorted(verses))
    cited = [3, 16, 36]
    references = [{"ref": f"{name} {number}:{v}", "type": "quoted", "timestamp": starts[v] // 1000} for v in cited]
    summary = {
        "title": f"{name} {number} read aloud (canned reply, local run)",
        "summary": (f"A canned reply: the local backend transcribes and summarises nothing, and answers every sermon "
                    f"with KJV {name} {number} read in its own speech voice."),
        "key_points": [f"{verses[v]} ({name} {number}:{v})" for v in cited],
        "scripture_references": [f"{name} {number}:{v}" for v in cited],
        "references": references,
        "main_text": f"{name} {number}:16",
        "words": canned_words(tagged, number, 16, {"loved", "world"}, starts[16] // 1000),
        "citations": [],
        "topics": [],
    }
    whole = json.dumps(summary, ensure_ascii=False)
    output = dict(summary)
    output["transcript"] = text
    output["transcript_timed"] = timed

    def stream(source):
        events = [
            {"type": "phase", "phase": "transcript", "source": source},
            {"type": "transcript", "preview": text[:200], "words": len(text.split())},
            {"type": "phase", "phase": "gate", "source": source},
            {"type": "phase", "phase": "summary", "source": source},
        ]
        events += [{"type": "delta", "text": whole[at:at + CANNED_DELTA_CHARS]} for at in range(0, len(whole), CANNED_DELTA_CHARS)]
        events.append({"type": "result", "status": 200, "body": {"output": output}})
        return {"mode": "sse", "interval_ms": CANNED_INTERVAL_MS, "events": events}

    replies = [
        {"name": CANNED + f"sermon summary of an audio upload: KJV {name} {number}",
         "match": {"body": {"stream": True, "source": "audio"}}, "times": 0, "reply": stream("audio")},
        {"name": CANNED + f"sermon summary of a video link: KJV {name} {number}",
         "match": {"body": {"stream": True, "source": "youtube"}}, "times": 0, "reply": stream("youtube")},
        {"name": CANNED + f"quiz: five verses of KJV {name} {number} to complete",
         "match": {"body": {"mode": "quiz"}}, "times": 0,
         "reply": {"mode": "json", "status": 200, "body": {"output": {"questions": canned_quiz(name, number, verses)}}}},
    ]
    return {"functions": {"journal-ingest": {"replies": replies}}}


def split_verse(text):
    words = text.split()
    half = max(1, len(words) // 2)
    return " ".join(words[:half]), " ".join(words[half:])


def canned_quiz(name, number, verses):
    asked = [3, 5, 16, 17, 36]
    endings = {v: split_verse(verses[v])[1] for v in asked}
    questions = []
    for i, v in enumerate(asked):
        opening, ending = split_verse(verses[v])
        others = [endings[o] for o in asked if o != v][:3]
        answer = i % 4
        options = others[:answer] + [ending] + others[answer:]
        questions.append({
            "question": f"Complete the verse ({name} {number}:{v}): \"{opening} …\"",
            "options": options,
            "answer": answer,
            "explanation": f"Canned reply (local run): {name} {number}:{v} reads \"{verses[v]}\"",
            "ref": f"{name} {number}:{v}",
        })
    return questions


if __name__ == "__main__":
    main()
