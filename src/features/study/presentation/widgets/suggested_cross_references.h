#pragma once

#include "features/study/presentation/widgets/cross_reference_list.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

// One suggestion: a check or an add circle, the target's reference and its votes; the row
// of the target chosen on the screen is checked and tinted. A tap picks it.
class SuggestedCrossReferenceRow : public PressableBase
{
    Q_OBJECT

public:
    SuggestedCrossReferenceRow(const CrossReference &xref, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    const CrossReference &xref() const { return m_xref; }
    bool isSelected() const { return m_selected; }
    QString label() const { return m_label; }
    QSize sizeHint() const override { return QSize(320, 40); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CrossReference m_xref;
    bool m_selected;
    QString m_label;
};

// The add-reference screen's suggestions: the cross references of the source passage's
// verses (at most its first 16), merged by target and sorted by votes, less those already
// connected to the passage, in a stained-glass box 160 high. Follows the study store.
class SuggestedCrossReferences : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 160;

    SuggestedCrossReferences(QString passageId, std::optional<QString> selectedTargetId, std::function<void(const CrossReference &)> onPick,
        CrossReferenceViewDeps deps = {}, QWidget *parent = nullptr);

    // A new passage id loads again.
    void setPassageId(const QString &passageId);
    void setSelectedTargetId(std::optional<QString> selectedTargetId);

    bool isLoading() const { return m_loading; }
    const QList<CrossReference> &suggestions() const { return m_suggestions; }
    // The suggestions not connected to the passage, in order.
    QList<CrossReference> visibleSuggestions() const;
    QList<SuggestedCrossReferenceRow *> rows() const { return m_rows; }
    // The line shown without visible suggestions; empty otherwise.
    QString message() const { return m_message; }

private:
    friend Task<> suggestedCrossReferencesRunLoad(
        QPointer<SuggestedCrossReferences> box, int generation, QString passageId, CrossReferenceService *service);

    void load();
    void loaded(int generation, QList<CrossReference> suggestions);
    void rebuild();
    BibleStudyStore *store() const;

    QString m_passageId;
    std::optional<QString> m_selectedTargetId;
    std::function<void(const CrossReference &)> m_onPick;
    CrossReferenceViewDeps m_deps;
    QVBoxLayout *m_inside;
    int m_generation = 0;
    bool m_loading = true;
    QList<CrossReference> m_suggestions;
    QList<SuggestedCrossReferenceRow *> m_rows;
    QString m_message;
};
