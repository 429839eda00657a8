#pragma once

#include "models/study_records.h"
#include "utils/task.h"

#include <optional>

class QWidget;

// The narrow layout's type sheet: a bottom sheet 85 % of the window high titled
// "Reference type" with all 23 types in the pickers' order, the current one bordered in
// its colour with a check; a tap closes it with that type. Nothing when dismissed.
Task<std::optional<ReferenceType>> openReferenceTypeSheet(QWidget *context, ReferenceType current);

// The desktop layout's type dialog, at most 600 wide: "Reference type" with a close
// button, the line "Name how the target passage relates to the source." and the groups
// "Core" and "More" as pills. A pill closes it with that type; nothing otherwise.
Task<std::optional<ReferenceType>> openReferenceTypeDialog(QWidget *context, ReferenceType current);
