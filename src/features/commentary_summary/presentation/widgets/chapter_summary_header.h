#pragma once

#include "services/commentary/commentator_directory.h"

#include <QWidget>

#include <functional>
#include <optional>

class LocationNavigator;

// The head of a chapter summary or comparison page: back, the commentator's portrait with
// the eyebrow, their name (opening their page) and their century and category; then the
// title ("on Psalms 23" by default) with the meta line, and a copy button when given.
class ChapterSummaryHeader : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        Commentator commentator;
        QString bookId;
        QString bookName;
        int chapter = 1;
        QString eyebrow;
        std::optional<QString> title;
        std::optional<QString> meta;
        std::function<void()> onCopy;
        // The back control's action (BackOrGo's, with the reader as the fallback).
        std::function<void()> onBack;
    };

    // `navigator`: where the name leads; the router showing the header when null.
    explicit ChapterSummaryHeader(Inputs inputs, QWidget *parent = nullptr, LocationNavigator *navigator = nullptr);

    QString titleText() const { return m_title; }
    QString metaText() const { return m_meta; }
    QString identityLine() const { return m_identity; }
    QWidget *nameLink() const { return m_link; }
    QWidget *copyButton() const { return m_copy; }

private:
    QString m_title;
    QString m_meta;
    QString m_identity;
    QWidget *m_link = nullptr;
    QWidget *m_copy = nullptr;
};
