#pragma once

// Lets assistive technology read the canon strip bar by bar: each bar is a node named
// "<book>: <count>", a button that picks its book when the book has hits, marked selected
// for the chosen book. Safe to call more than once; the strip calls it when it is made.
void installCanonStripAccessibility();
