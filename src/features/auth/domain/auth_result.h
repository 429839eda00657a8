#pragma once

#include <QString>

#include <optional>

// What an account operation hands the screen: the sentence to show, or none when it
// went through.
using AuthMessage = std::optional<QString>;

// The outcome of an e-mail sign-in or sign-up.
struct AuthResult
{
    // The sentence to show, or none.
    std::optional<QString> error;
    // The account exists but its address is unconfirmed: the user enters an emailed code.
    bool needsConfirm = false;

    static AuthResult success() { return {}; }
    static AuthResult failure(QString message) { return {std::move(message), false}; }
    static AuthResult confirmationNeeded() { return {std::nullopt, true}; }

    bool isSuccess() const { return !error && !needsConfirm; }
    bool operator==(const AuthResult &) const = default;
};
