#pragma once

#include "shared/navigation/route_match.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrlQuery>
#include <QVariant>

// The app's router as views see it: the current location ("/bible?book=john&chapter=3"),
// `go` (replace the current location) and `push` (open a location above it, handing it an
// optional value). The route table and page stack implement it; views hold only this.
class AppRouter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The full location with its query.
    virtual QString location() const = 0;
    virtual void go(const QString &location) = 0;
    virtual void push(const QString &location, const QVariant &extra = QVariant()) = 0;
    // Replaces the top location with this one.
    virtual void pushReplacement(const QString &location, const QVariant &extra = QVariant()) = 0;

    // The location without its query, and its query parameters.
    QString path() const { return routePathOf(location()); }
    QUrlQuery query() const { return QUrlQuery(location().section(QLatin1Char('?'), 1)); }

Q_SIGNALS:
    void locationChanged();
};

// A router over a plain stack of locations, for views shown before the route table exists
// and for tests.
class StackRouter final : public AppRouter
{
    Q_OBJECT

public:
    explicit StackRouter(const QString &location = QStringLiteral("/"), QObject *parent = nullptr);

    QString location() const override { return m_stack.last(); }
    void go(const QString &location) override;
    void push(const QString &location, const QVariant &extra = QVariant()) override;
    void pushReplacement(const QString &location, const QVariant &extra = QVariant()) override;
    // Closes the top location; the last one stays.
    void pop();
    QVariant lastExtra() const { return m_lastExtra; }

private:
    QStringList m_stack;
    QVariant m_lastExtra;
};
