#pragma once

#include <QString>

#include <optional>

// A commentator's prose with its old-style Scripture references written in the modern
// chapter:verse form, for display only ("Gen. iii. 15" reads "Gen. 3:15", "Rom. v. 12;
// vi. 3, 4" reads "Rom. 5:12; 6:3, 4"). Three steps in order: single references after a
// book name or "Ch."/"Chap.", then the roman chapters chained after a modern reference
// (repeated until a pass changes nothing, one link per pass), then the blank before a
// mark that follows a modern reference. A numeral that is not valid, a lower-case book or
// a reference without its blank is left as printed; nothing is made into a link.
// `chainedPasses`, when given, receives how many chained passes ran (the last one changed
// nothing).
QString modernizeReferences(const QString &prose, int *chainedPasses = nullptr);

// The value of a roman numeral of I, V, X, L and C in either case in its usual subtractive
// form (1 to 199), or none ("", "iiii", "cc", "IC").
std::optional<int> romanValue(const QString &numeral);
