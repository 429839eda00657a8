#pragma once

#include "constants/study_language.h"

class QWidget;

// The study language of a part of the view tree: set on a screen, read by the views
// inside it (the quiz texts follow it). English where nothing sets one.
void setStudyLanguageScope(QWidget *scope, StudyLanguage language);
StudyLanguage studyLanguageInScope(const QWidget *view);
