#pragma once

#include "features/insights/domain/insights_scope.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>

template<typename T>
class InsightsToggle;

// A compact chevron button of the scope bar: in the text colour when enabled, muted and
// inert when not.
class InsightsScopeStep : public QAbstractButton
{
    Q_OBJECT

public:
    InsightsScopeStep(const QString &icon, const QString &name, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
};

// The switch between the whole book and one chapter, with chapter steps in chapter scope.
// It holds no choice: the page owns the scope and the chapter and hands them back with
// setState. Choosing an option reports it also when it is the one shown.
class InsightsScopeBar : public QWidget
{
    Q_OBJECT

public:
    InsightsScopeBar(InsightsScope scope, int chapter, int chapterCount, std::function<void(const InsightsScope &)> onScope,
        std::function<void(int chapter)> onChapter, QWidget *parent = nullptr);

    // `chapter`: the chapter the chapter option stands for (1 when none was chosen yet).
    void setState(const InsightsScope &scope, int chapter, int chapterCount);

    InsightsToggle<bool> *toggle() const { return m_toggle; }
    InsightsScopeStep *previous() const { return m_previous; }
    InsightsScopeStep *next() const { return m_next; }

private:
    void rebuildToggle();

    InsightsScope m_scope;
    int m_chapter;
    int m_chapterCount;
    std::function<void(const InsightsScope &)> m_onScope;
    std::function<void(int)> m_onChapter;
    InsightsToggle<bool> *m_toggle = nullptr;
    InsightsScopeStep *m_previous;
    InsightsScopeStep *m_next;
};
