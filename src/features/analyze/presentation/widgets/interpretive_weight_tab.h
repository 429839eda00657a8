#pragma once

#include <QString>
#include <QWidget>

// Stand-in: the interpretive analysis of a study passage, shown by the passage workspace's
// interpretive mode. Until the analysis views land it is an empty view of its passage.
class InterpretiveWeightTab : public QWidget
{
    Q_OBJECT

public:
    explicit InterpretiveWeightTab(QString passageId, QWidget *parent = nullptr);

    const QString &passageId() const { return m_passageId; }

private:
    QString m_passageId;
};
