#pragma once

// Lets assistive technology read the painted rows of every ReaderScrollView: each built
// row's accessible nodes become static-text children of the view, in row order, after the
// view's own child widgets. Safe to call more than once.
void installReaderRowsAccessibility();
