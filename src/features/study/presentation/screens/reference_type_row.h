#pragma once

#include "models/study_records.h"
#include "shared/widgets/press_bounce.h"

#include <functional>

// A row of a sheet that picks one reference type: as wide as the sheet, `height` tall,
// named by the type's label for screen readers, and a tap runs `onTap`. The subclass
// paints it.
class ReferenceTypeRow : public PressableBase
{
    Q_OBJECT

public:
    ReferenceType type() const { return m_type; }

protected:
    ReferenceTypeRow(ReferenceType type, const QString &objectName, int height, std::function<void()> onTap, QWidget *parent);

private:
    ReferenceType m_type;
};
