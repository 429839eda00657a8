#pragma once

// How the lexicon counts a word's uses in a book: per thousand words of the book, or as
// raw counts.
enum class LexemeMeasure { ratePerThousand, raw };
