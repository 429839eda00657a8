#pragma once

#include <QString>

// `text` with every run of whitespace made one space and trimmed, cut to at most `n`
// characters (UTF-16 code units): whole when it fits; else at the last sentence end (".",
// "!" or "?", an optional closing quote, then a space or the end) that lies at n / 2 or
// later, keeping the mark and dropping the quote; else at the last space (at n when no
// space stands after the first character), trailing spaces removed, with "…".
QString devotionalExcerpt(const QString &text, int n);
