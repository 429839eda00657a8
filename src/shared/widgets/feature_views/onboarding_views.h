#pragma once

#include <QString>

#include <functional>

class QWidget;

// What other features show of the onboarding (features/onboarding), filled by
// `installFeatureViews`.

// The e-mail and password sign-up form. `onSubmit` receives the trimmed e-mail and the
// password as typed once every rule holds; the form is told whether a sign-up runs.
struct EmailPasswordSectionView
{
    struct Form
    {
        QWidget *widget = nullptr;
        std::function<void(bool busy)> setBusy = {};
    };

    static constexpr const char *name = "email password sign-up form";
    using Signature = Form(std::function<void(QString email, QString password)> onSubmit);
};
