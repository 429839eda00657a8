#pragma once

#include "utils/json.h"

// A councils index of seven councils, two of them hidden, in the shapes the built-in file
// may take: an ordinal of 2.9 written after 3, a list element that is no council, a
// condemned entry that is a number, empty Strong's numbers and letter slugs, pending
// documents with and without ids, an aftermath that is no object, a communion that is no
// pair, a stance of the wrong case and a `hidden` that is not the literal true. Visible,
// in order: nicaea-1 (full), constantinople-1 (partial, from "Full"), ephesus (partial),
// chalcedon (full), nicaea-2 (rejected).
inline Json councilIndexFixture()
{
    return parseJson(QByteArrayLiteral(R"json({
  "meta": {"title": "", "subtitle": "Seven gatherings of the early church", "source": "Texts after the fixture's own sources."},
  "councils": [
    {
      "id": "nicaea-1", "numeral": "I", "ordinal": 1, "name": "Nicaea I", "year": 325, "yearLabel": "AD 325",
      "city": "Nicaea", "convener": "Constantine", "bishops": "about 300",
      "question": "Is the Son of one being with the Father?",
      "ruling": "The Son is begotten, not made, of one being with the Father.",
      "rulingPull": "True God from true God",
      "condemned": ["Arius", 3], "condemnedGloss": "Arius taught that there was a time when the Son was not.",
      "canons": 20, "canonsNote": "on discipline",
      "canonHighlights": [{"number": 6, "epitome": "Old customs of the great sees stand.", "why": "Order among the churches."},
                          {"number": 20, "epitome": "No kneeling on the Lord's day.", "why": "The day of resurrection."}, "skip"],
      "terms": [{"strong": "G3672", "gr": "ὁμοούσιος", "tr": "homoousios", "en": "of one being", "note": "The council's word."},
                {"strong": "", "gr": "οὐσία", "tr": "ousia", "en": "being"}],
      "documents": [
        {"kind": "definition", "title": "The creed of Nicaea", "by": "The council", "documentId": "nicene-creed"},
        {"kind": "letter", "title": "Letter to the church of Alexandria", "by": "The council", "letterId": "nicaea-synodal-letter"},
        {"kind": "letter", "title": "Letter to his church", "by": "Eusebius", "letterId": "eusebius-letter", "pending": true},
        {"kind": "sentence", "title": "Sentence against Arius", "by": "The council"}
      ],
      "figures": [{"authorId": "athanasius", "name": "Athanasius", "role": "Deacon", "letterSlug": "athanasius"},
                  {"authorId": "arius", "name": "Arius", "role": "Presbyter", "letterSlug": ""}],
      "after": {"split": "The quarrel went on for fifty years.", "language": "The Latin West read substantia.",
                "communions": [["Rome", true], ["Old Believers"], ["Arian churches", false], "none"]},
      "topicIds": ["trinity", "lords-supper"],
      "reception": "Received by every Reformed confession.", "receptionStance": "full", "hidden": 1
    },
    {
      "id": "ephesus", "numeral": "III", "ordinal": 3, "name": "Ephesus", "year": 431, "yearLabel": "AD 431", "city": "Ephesus",
      "question": "Is Mary the God-bearer?", "ruling": "One Christ, whose mother is the God-bearer.",
      "canonsSuppliedNote": null, "after": "none", "receptionStance": "partial"
    },
    42,
    {
      "id": "constantinople-1", "numeral": "II", "ordinal": 2.9, "name": "Constantinople I", "year": 381, "yearLabel": "AD 381",
      "city": "Constantinople", "question": "Is the Spirit God?", "condemned": ["Macedonius"],
      "canons": 0, "canonsNote": "", "canonsSuppliedNote": "The canons come down from later collections.",
      "documents": [{"kind": "creed", "title": "The creed of Constantinople", "documentId": ""}],
      "receptionStance": "Full"
    },
    {
      "id": "chalcedon", "numeral": "IV", "ordinal": 4, "name": "Chalcedon", "year": 451, "yearLabel": "AD 451", "city": "Chalcedon",
      "question": "How is Christ one in two natures?", "condemned": ["Eutyches"], "canons": 3, "canonsNote": "",
      "documents": [{"kind": "definition", "title": "The definition of Chalcedon", "documentId": "chalcedon-definition"}],
      "receptionStance": "full"
    },
    {"id": "constantinople-2", "numeral": "V", "ordinal": 5, "name": "Constantinople II", "year": 553, "receptionStance": "partial", "hidden": true},
    {"id": "constantinople-3", "numeral": "VI", "ordinal": 6, "name": "Constantinople III", "year": 681, "receptionStance": "full", "hidden": true},
    {
      "id": "nicaea-2", "numeral": "VII", "ordinal": 7, "name": "Nicaea II", "year": 787, "yearLabel": "AD 787", "city": "Nicaea",
      "question": "May images be honoured?", "ruling": "Images may be venerated, not worshipped.", "condemned": ["The iconoclasts"],
      "reception": "The Reformed confessions reject its decree on images.", "receptionStance": "rejected"
    }
  ]
})json"));
}
