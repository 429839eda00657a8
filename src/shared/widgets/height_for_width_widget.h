#pragma once

#include <QResizeEvent>
#include <QSize>
#include <QWidget>

#include <optional>
#include <utility>

// How a widget whose height follows its width answers its size hints: at which width its
// size hint measures the height, which width the hint gives, what its minimum size hint is
// and whether a resize asks the layout again. Written as a chain:
// `HeightForWidthSizes::preferred(320).withMinimum(120, 120)`.
struct HeightForWidthSizes
{
    enum class Width {
        // Its own width once it has one, the preferred width before.
        Current,
        // Always the preferred width, whatever its own.
        Preferred,
        // Its own width, never less than the preferred width.
        AtLeastPreferred,
        // The width the widget's content would take (its hintWidth()), whatever its own.
        Natural,
    };

    Width width = Width::Current;
    int preferredWidth = 0;
    // The hint's width is the preferred one even where the height is measured at another.
    bool hintsPreferredWidth = false;
    // Set: the minimum size hint is this width with the height for `minimumHeightAt` (no
    // height when that is unset). Unset: the base class's minimum size hint.
    std::optional<int> minimumWidth;
    std::optional<int> minimumHeightAt;
    // A resize to a width that wants another height asks the layout again: a box layout
    // caps a fixed item at the size hint it read for the previous width.
    bool asksAgainOnResize = false;

    static constexpr HeightForWidthSizes current(int preferredWidth) { return at(Width::Current, preferredWidth); }
    static constexpr HeightForWidthSizes preferred(int preferredWidth) { return at(Width::Preferred, preferredWidth); }
    static constexpr HeightForWidthSizes atLeast(int preferredWidth) { return at(Width::AtLeastPreferred, preferredWidth); }
    static constexpr HeightForWidthSizes natural() { return at(Width::Natural, 0); }
    static constexpr HeightForWidthSizes at(Width width, int preferredWidth)
    {
        HeightForWidthSizes sizes;
        sizes.width = width;
        sizes.preferredWidth = preferredWidth;
        return sizes;
    }

    constexpr HeightForWidthSizes hintingPreferredWidth() const
    {
        HeightForWidthSizes sizes = *this;
        sizes.hintsPreferredWidth = true;
        return sizes;
    }
    constexpr HeightForWidthSizes withMinimum(int width) const
    {
        HeightForWidthSizes sizes = *this;
        sizes.minimumWidth = width;
        sizes.minimumHeightAt.reset();
        return sizes;
    }
    constexpr HeightForWidthSizes withMinimum(int width, int heightAt) const
    {
        HeightForWidthSizes sizes = *this;
        sizes.minimumWidth = width;
        sizes.minimumHeightAt = heightAt;
        return sizes;
    }
    constexpr HeightForWidthSizes askingAgainOnResize() const
    {
        HeightForWidthSizes sizes = *this;
        sizes.asksAgainOnResize = true;
        return sizes;
    }

    // The width the size hint measures the height at, for a widget `currentWidth` wide whose
    // content would take `naturalWidth`.
    constexpr int measuredWidth(int currentWidth, int naturalWidth = 0) const
    {
        switch (width) {
        case Width::Natural:
            return naturalWidth;
        case Width::Current:
            return currentWidth > 0 ? currentWidth : preferredWidth;
        case Width::Preferred:
            return preferredWidth;
        case Width::AtLeastPreferred:
            return currentWidth > preferredWidth ? currentWidth : preferredWidth;
        }
        return preferredWidth;
    }
};

// A widget whose height follows its width (wrapped or laid-out text, a grid of cards) over
// any widget class: it has a height for its width and answers its size hints from that as
// its `HeightForWidthSizes` say, so a subclass answers only heightForWidth. One that places
// children on a resize does so and then calls this class's resizeEvent.
template<class Base>
class HeightForWidthOf : public Base
{
public:
    bool hasHeightForWidth() const override { return true; }

    QSize sizeHint() const override
    {
        const int measured = m_sizes.measuredWidth(this->width(), m_sizes.width == HeightForWidthSizes::Width::Natural ? hintWidth() : 0);
        return QSize(m_sizes.hintsPreferredWidth ? m_sizes.preferredWidth : measured, this->heightForWidth(measured));
    }

    QSize minimumSizeHint() const override
    {
        if (!m_sizes.minimumWidth) {
            return Base::minimumSizeHint();
        }
        return QSize(*m_sizes.minimumWidth, m_sizes.minimumHeightAt ? this->heightForWidth(*m_sizes.minimumHeightAt) : 0);
    }

protected:
    template<class... Args>
    explicit HeightForWidthOf(HeightForWidthSizes sizes, Args &&...args)
        : Base(std::forward<Args>(args)...)
        , m_sizes(sizes)
    { }

    // The width the content would take, for HeightForWidthSizes::natural().
    virtual int hintWidth() const { return m_sizes.preferredWidth; }

    void resizeEvent(QResizeEvent *event) override
    {
        Base::resizeEvent(event);
        if (m_sizes.asksAgainOnResize && this->height() != this->heightForWidth(this->width())) {
            this->updateGeometry();
        }
    }

private:
    HeightForWidthSizes m_sizes;
};

// The plain widget of that kind: hints its height at its own width (`defaultWidth` before
// it has one) and asks the layout again when a new width wants another height.
class HeightForWidthWidget : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

protected:
    explicit HeightForWidthWidget(int defaultWidth, QWidget *parent = nullptr);
};
