// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QString>

#include <utility>
#include <variant>

// An error reported by the operating system or Qt (file manager, write, read, process start), passed
// on with its own text.
struct PlatformError {
    QString message;

    QString description() const { return message; }
    bool operator==(const PlatformError&) const = default;
};

// The description of any error variant whose alternatives all have description().
template <typename... Errors> QString errorDescription(const std::variant<Errors...>& error) {
    return std::visit([](const auto& e) { return e.description(); }, error);
}

// Value or error. Operations that can fail return one of these instead of throwing.
template <typename T, typename E> class Result {
public:
    Result(T value) : m_value(std::in_place_index<0>, std::move(value)) {}
    Result(E error) : m_value(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return m_value.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<0>(m_value); }
    T& value() & { return std::get<0>(m_value); }
    T&& value() && { return std::get<0>(std::move(m_value)); }
    const E& error() const& { return std::get<1>(m_value); }

private:
    std::variant<T, E> m_value;
};

// A result without a value: std::monostate on success.
template <typename E> using VoidResult = Result<std::monostate, E>;

template <typename E> VoidResult<E> success() {
    return VoidResult<E>(std::monostate{});
}
