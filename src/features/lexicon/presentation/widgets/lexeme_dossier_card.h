#pragma once

#include "features/lexicon/application/lexicon_view_state.h"
#include "features/lexicon/data/lexeme_copy.h"
#include "features/lexicon/domain/lexeme_dossier.h"

#include <QWidget>

#include <functional>
#include <optional>

class LexiconSpeakButton;
class QLabel;
class QToolButton;

// The first card of the lexeme page: the headword with its pronounce button, the "say …"
// line, the tags, the compare pin, the description (the copy entry, else the gloss) and the
// occurrence figure. The depth decides whether the headword or its transliteration leads.
// From a window of 720 wide the figure stands beside the text, else below it after a line;
// a window, not the card: the card reads its window's width.
class LexemeDossierCard : public QWidget
{
    Q_OBJECT

public:
    LexemeDossierCard(LexemeDossier dossier, LexiconDepth depth, bool pinned, bool canPin, std::optional<LexemeCopyEntry> copy,
        std::function<void()> onTogglePin, QWidget *parent = nullptr);

    // For tests: the views the card shows.
    QLabel *headwordLabel() const { return m_headword; }
    QLabel *transliterationLabel() const { return m_transliteration; }
    QLabel *metaLabel() const { return m_meta; }
    QStringList tagTexts() const;
    QToolButton *pinButton() const { return m_pin; }
    QLabel *descriptionLabel() const { return m_description; }
    QLabel *usageLabel() const { return m_usage; }
    QWidget *heroFigure() const { return m_hero; }
    LexiconSpeakButton *speakButton() const { return m_speak; }
    // The figure stands beside the text.
    bool sideBySide() const { return m_sideBySide; }

private:
    void placeHero();

    LexemeDossier m_dossier;
    QLabel *m_headword = nullptr;
    QLabel *m_transliteration = nullptr;
    QLabel *m_meta = nullptr;
    QList<QLabel *> m_tags;
    QToolButton *m_pin = nullptr;
    QLabel *m_description = nullptr;
    QLabel *m_usage = nullptr;
    QWidget *m_hero = nullptr;
    QWidget *m_divider = nullptr;
    QWidget *m_body = nullptr;
    LexiconSpeakButton *m_speak = nullptr;
    bool m_sideBySide = false;
    bool m_placed = false;
};
