#pragma once

#include "utils/task.h"

class DevotionalStreakStore;
class QWidget;

// The streak report a quiz's top row opens: the devotional's streak sheet with today's
// progress on level 1. Completes when it closes.
Task<> showQuizStreakReport(QWidget *context, const DevotionalStreakStore &store);
