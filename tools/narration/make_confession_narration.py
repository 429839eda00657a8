#!/usr/bin/env python3
"""Speaks every section of a generated confession document with espeak-ng, one MP3 per
section in its original wording, so that the local backend serves a narrated document
that the app can download for offline listening.

    make_confession_narration.py --document <assets/confessions/nicene_creed.json>
        --catalog-seed <seed/confessions.json> --out <packs/confession-audio>
        --seed <seed/confessions_narration.json> --manifest <manifest file>

The files land in <out>/<document id>/<section id>.mp3, where the app's narration
downloads look for them. The seed file holds the document's catalogue row from the
catalogue seed with "audio_size_bytes" set to the files' total size; its name sorts after
"confessions.json", so the local backend loads it later and its row replaces the first.
The manifest names the document, the voice, the tools and the files; when the document or
a tool is missing it says what was skipped instead, and no seed row is left behind.
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

# A short pause after each section, in seconds, as a reader takes breath.
GAP_SECONDS = 0.35
TOOLS = ("espeak-ng", "sox", "lame")
# The app takes a section id as a file and object name only in this form.
PLAIN_ID = re.compile(r"^[A-Za-z0-9_][A-Za-z0-9_.-]*$")


def run(args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def tool_version(tool):
    done = subprocess.run([tool, "--version"], capture_output=True, text=True)
    lines = (done.stdout or done.stderr).strip().splitlines()
    return lines[0].strip() if lines else "unknown"


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    side = path + ".tmp"
    with open(side, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=1, sort_keys=False)
        f.write("\n")
    os.replace(side, path)


def skip(args, why):
    print(f"[narration] confession narration skipped: {why}", file=sys.stderr)
    # A row from an earlier run would announce a size the bucket no longer matches.
    if os.path.exists(args.seed):
        os.remove(args.seed)
    write_json(args.manifest, {"skipped": why})


def sections_of(document):
    for chapter in document.get("chapters", []):
        for section in chapter.get("sections", []):
            yield section


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--document", required=True)
    parser.add_argument("--catalog-seed", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--seed", required=True)
    parser.add_argument("--manifest", required=True)
    parser.add_argument("--voice", default="en-gb")
    parser.add_argument("--rate", default="165")
    args = parser.parse_args()

    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        skip(args, ", ".join(missing) + " missing (scripts/setup.sh installs them)")
        return
    if not os.path.isfile(args.document) or not os.path.isfile(args.catalog_seed):
        skip(args, "the confession document or the catalogue seed was not generated")
        return

    with open(args.document, encoding="utf-8") as f:
        document = json.load(f)
    document_id = document["meta"]["id"]
    with open(args.catalog_seed, encoding="utf-8") as f:
        catalog = json.load(f)["tables"]["confession_catalog"]
    row = next((dict(r) for r in catalog if r.get("id") == document_id), None)
    if row is None:
        skip(args, f"{document_id} has no row in {os.path.basename(args.catalog_seed)}")
        return

    folder = os.path.join(args.out, document_id)
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    os.makedirs(folder)
    files = []
    total = 0
    with tempfile.TemporaryDirectory() as work:
        for section in sections_of(document):
            section_id = section["id"]
            text = section.get("text", "").strip()
            if not PLAIN_ID.match(section_id):
                sys.exit(f"[narration] {document_id}: section id {section_id!r} is not a plain file name")
            if not text:
                sys.exit(f"[narration] {document_id}: section {section_id} has no text to speak")
            clip = os.path.join(work, "clip.wav")
            padded = os.path.join(work, "padded.wav")
            run(["espeak-ng", "-v", args.voice, "-s", args.rate, "-w", clip, text])
            run(["sox", clip, padded, "pad", "0", str(GAP_SECONDS)])
            target = os.path.join(folder, section_id + ".mp3")
            run(["lame", "--quiet", "-b", "64", padded, target + ".tmp"])
            os.replace(target + ".tmp", target)
            size = os.path.getsize(target)
            total += size
            files.append({"section": section_id, "file": f"{document_id}/{section_id}.mp3", "bytes": size})

    row["audio_size_bytes"] = total
    write_json(args.seed, {"tables": {"confession_catalog": [row]}})
    write_json(args.manifest, {
        "document": document_id,
        "source": os.path.basename(args.document) + " (the generated document's original wording)",
        "voice": {"engine": "espeak-ng", "voice": args.voice, "rate": int(args.rate), "gap_seconds": GAP_SECONDS},
        "tools": {tool: tool_version(tool) for tool in TOOLS},
        "audio_size_bytes": total,
        "files": files,
    })
    print(f"[narration] {document_id}: {len(files)} sections, {total} bytes", file=sys.stderr)


if __name__ == "__main__":
    main()
