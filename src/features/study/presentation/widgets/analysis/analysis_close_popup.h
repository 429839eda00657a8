#pragma once

class QWidget;

// Closes the sheet or dialog a shown `view` sits in, when it sits in one: what an analysis
// view does before it opens a page elsewhere.
void analysisCloseEnclosingPopup(QWidget *view);
