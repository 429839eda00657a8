#pragma once

#include <QVBoxLayout>
#include <QWidget>

// Hides `body` (when there is one) at once and deletes it once the event in hand is over (a
// press inside it may be what renews it), then makes `body` a fresh plain widget on `owner`
// and answers its column: no margins, `spacing` between items. The caller lays the new body
// into `owner`'s layout once it is filled.
inline QVBoxLayout *renewBody(QWidget *&body, QWidget *owner, int spacing)
{
    if (body) {
        body->hide();
        body->deleteLater();
    }
    body = new QWidget(owner);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}
