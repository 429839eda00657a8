#include "shared/widgets/wrap_label.h"

WrapLabel::WrapLabel(QWidget *parent)
    : QLabel(parent)
{
    setWordWrap(true);
}

int WrapLabel::heightForWidth(int width) const
{
    m_measures.holdFor(*this);
    if (const std::optional<int> known = m_measures.height(width)) {
        return *known;
    }
    const int height = QLabel::heightForWidth(width);
    m_measures.keep(width, height);
    return height;
}
