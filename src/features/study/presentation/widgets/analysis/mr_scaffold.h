#pragma once

#include "features/study/application/analysis/multi_reference_weight_load.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AnalysisSaveButton;
class MrHubGraph;
class QToolButton;
class QVBoxLayout;
class RwAnalysisTranslationNote;
class RwSegmentedTabBar;
class TickerProvider;

// The synthesis view's page around its body, in every state: the row with the back arrow,
// "Synthesis", the mode's badge and Save; the hub graph in a box of 42 px per spoke, held
// to 126..252; the note naming the analysed translation when it differs; the tab bar; then
// the body, filling the rest.
class MrScaffold : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> onClose;
        std::function<void()> onSave;
        std::function<void(int)> onTab;
        std::function<void(int)> onSelectSpoke;
    };

    MrScaffold(const QString &mode, const QString &sourceRef, Actions actions, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~MrScaffold() override;

    void setSaved(bool saved);
    void setHub(const QList<MrSpoke> &spokes, int selected);
    // None: no note.
    void setTranslationNote(const std::optional<std::pair<QString, QString>> &requestedAndAnalysed);
    void setTab(int tab);
    // Takes the body over; the previous one goes.
    void setBody(QWidget *body);

    QToolButton *backButton() const { return m_back; }
    QString badgeText() const { return m_badge; }
    AnalysisSaveButton *saveButton() const { return m_save; }
    MrHubGraph *hub() const { return m_hub; }
    RwAnalysisTranslationNote *translationNote() const { return m_note; }
    RwSegmentedTabBar *tabBar() const { return m_tabs; }
    QWidget *body() const { return m_body; }

private:
    QString m_badge;
    TickerProvider *m_ticker;
    QToolButton *m_back;
    AnalysisSaveButton *m_save;
    MrHubGraph *m_hub;
    QVBoxLayout *m_noteSlot;
    RwAnalysisTranslationNote *m_note = nullptr;
    std::optional<std::pair<QString, QString>> m_noteTexts;
    RwSegmentedTabBar *m_tabs;
    QVBoxLayout *m_bodySlot;
    QPointer<QWidget> m_body;
};
