#pragma once

#include "features/onboarding/domain/welcome_slide_keys.h"

#include <QAbstractButton>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>

class AnimationController;
class PageController;
class SetupProgressDots;
class TickerProvider;

// The carousel's primary button: one line in weight 600 on the primary colour, as wide as
// it is given up to 360 px. A new label cross-fades in over the old one in 220 ms.
class _WelcomePrimaryButton : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int kMaxWidth = 360;
    static constexpr int kFadeMs = 220;

    explicit _WelcomePrimaryButton(const QString &label, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setLabel(const QString &label);
    const QString &label() const { return m_label; }
    // The label that fades out, empty once the fade is over.
    QString fadingLabel() const;
    void setOpacity(double opacity);
    double opacity() const { return m_opacity; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    QString m_previous;
    AnimationController *m_fade;
    double m_opacity = 1;
};

// "Skip setup": muted text whose tap area is the text and 12 × 4 px around it.
class _WelcomeSkipLink : public QAbstractButton
{
    Q_OBJECT

public:
    explicit _WelcomeSkipLink(QWidget *parent = nullptr);

    void setOpacity(double opacity);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_opacity = 1;
};

// Under the carousel: the progress dots, the primary button and the skip link. Over a page
// that carries its own call to action the actions fade, stop taking taps past half way and
// collapse from the bottom, all with the page, so the slide's own buttons take the room.
class WelcomeFooter : public QWidget
{
    Q_OBJECT

public:
    WelcomeFooter(PageController *controller, int currentPage, int pageCount, std::function<void()> onPrimary, std::function<void()> onSkip,
        QSet<int> ownCallToActionPages, const QString &label, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    // The hide factor and the page: the controller's fractional page once it is laid out,
    // else `fallbackPage`.
    static FooterScrub scrub(const PageController *controller, int fallbackPage, const QSet<int> &ownCallToActionPages);

    void setCurrentPage(int page);
    void setLabel(const QString &label);
    // The window's bottom system inset; the footer keeps its own gap above it.
    void setBottomInset(int inset);

    const FooterScrub &currentScrub() const { return m_scrub; }
    // The hide factor through the ease-in-out curve, which drives the collapse.
    double easedHide() const;
    SetupProgressDots *dots() const { return m_dots; }
    _WelcomePrimaryButton *primaryButton() const { return m_primary; }
    // Null without a skip action.
    _WelcomeSkipLink *skipLink() const { return m_skip; }
    // The box the actions are clipped to.
    QWidget *actions() const { return m_actions; }

    // The footer's height with its actions shown, and collapsed over a page with its own
    // call to action.
    int expandedHeight() const { return heightAt(0); }
    int collapsedHeight() const { return heightAt(1); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    // The collapse changed the footer's height.
    void heightChanged(int height);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void follow();
    void place();
    int actionsHeight() const;
    int heightAt(double eased) const;

    QPointer<PageController> m_controller;
    int m_currentPage;
    QSet<int> m_ownPages;
    std::function<void()> m_onPrimary;
    std::function<void()> m_onSkip;
    SetupProgressDots *m_dots;
    QWidget *m_actions;
    _WelcomePrimaryButton *m_primary;
    _WelcomeSkipLink *m_skip = nullptr;
    FooterScrub m_scrub;
    int m_bottomInset = 0;
    int m_placedHeight = -1;
};
