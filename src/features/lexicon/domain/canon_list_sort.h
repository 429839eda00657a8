#pragma once

// How the canon list of a word orders its books: as the canon does, or by the word's
// value in each book, largest first. The lexeme page keeps the choice while it lives.
enum class CanonListSort { canonical, ranked };
