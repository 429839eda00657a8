/*
 * Stores the switch and signals only when its value really changes.
 */
#include "features/admin/application/admin_section_family.h"

void AdminIncludeMyRuns::setValue(bool value)
{
    // Setting the current value again must not make listeners react.
    if (value == m_value) {
        return;
    }
    m_value = value;
    Q_EMIT changed(value);
}
