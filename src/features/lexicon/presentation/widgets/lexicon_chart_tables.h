#pragma once

#include "features/lexicon/domain/lexicon_tables.h"
#include "features/lexicon/presentation/widgets/lexicon_data_table.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

// The table side of the lexeme page's statistics cards, each a data table over the rows
// of its card's figures (see LexiconTables).
class CanonTable : public LexiconDataTable
{
    Q_OBJECT

public:
    CanonTable(const LexemeStats &stats, const QList<QPair<QString, QString>> &bookNames, const std::optional<QString> &bookFilter,
        QWidget *parent = nullptr);
};

class ParsingTable : public LexiconDataTable
{
    Q_OBJECT

public:
    ParsingTable(const ParsingMatrix &matrix, const std::optional<QString> &cellFilter, QWidget *parent = nullptr);
};

class AuthorShareTable : public LexiconDataTable
{
    Q_OBJECT

public:
    explicit AuthorShareTable(const AuthorShare &share, QWidget *parent = nullptr);
};

class ComparisonTable : public LexiconDataTable
{
    Q_OBJECT

public:
    explicit ComparisonTable(const LexemeComparison &comparison, QWidget *parent = nullptr);
};

// The collocates' table, and under it, when the list was cut, which share of the word's
// content-word neighbours it shows.
class CollocationTable : public QWidget
{
    Q_OBJECT

public:
    explicit CollocationTable(const CollocationField &field, QWidget *parent = nullptr);

    LexiconDataTable *table() const { return m_table; }
    // Null when the field was not cut.
    QLabel *capNote() const { return m_note; }

private:
    LexiconDataTable *m_table = nullptr;
    QLabel *m_note = nullptr;
};
