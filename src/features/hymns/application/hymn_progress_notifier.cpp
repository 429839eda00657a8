/*
 * Stores a changed value before announcing it, so slots reading value() agree.
 */
#include "features/hymns/application/hymn_progress_notifier.h"

void HymnProgressNotifier::setValue(double value)
{
    if (value == m_value) {
        return;
    }
    m_value = value;
    Q_EMIT valueChanged(value);
}
