/*
 * Sets up what reference type rows share, taking the accessible name from the type's label because
 * a subclass paints its text and leaves no child label to read.
 */
#include "features/study/presentation/screens/reference_type_row.h"

#include "features/study/application/add_reference_rules.h"
#include "shared/widgets/semantic_button.h"

ReferenceTypeRow::ReferenceTypeRow(ReferenceType type, const QString &objectName, int height, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_type(type)
{
    setObjectName(objectName);
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    markAsSemanticButton(this, referenceTypeLabel(type));
    setOnTap(std::move(onTap));
}
