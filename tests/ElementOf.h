#pragma once
// An element of a list a test collected (the requests or SETs a device received, the messages the
// user was shown, a recorder's records), read so that a list shorter than the test expects fails
// the test with a readable line at the caller's line and gives an empty element, where .back() or
// [0] of an empty list would end the process and every test after it in that process.
//
// The element is returned by value: a list a helper returns is a temporary, and a reference into
// it would dangle once the statement that asked for it ends.

#include <cstddef>
#include <iterator>
#include <source_location>
#include <type_traits>

#include <gtest/gtest.h>

template <class List>
using ElementOfList = std::remove_cvref_t<decltype(*std::begin(std::declval<const List&>()))>;

template <class List>
[[nodiscard]] ElementOfList<List> ElementOf(const List& list, size_t index,
                                            const std::source_location where = std::source_location::current())
{
    const auto size = static_cast<size_t>(std::size(list));
    if (index >= size) {
        ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
            << "the test reads element " << index << " of a list that holds " << size << " element"
            << (size == 1 ? "" : "s");
        return {};
    }
    return *std::next(std::begin(list), static_cast<std::ptrdiff_t>(index));
}

template <class List>
[[nodiscard]] ElementOfList<List> FirstOf(const List& list,
                                          const std::source_location where = std::source_location::current())
{
    return ElementOf(list, 0, where);
}

template <class List>
[[nodiscard]] ElementOfList<List> LastOf(const List& list,
                                         const std::source_location where = std::source_location::current())
{
    if (std::size(list) == 0) {
        ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
            << "the test reads the last element of an empty list";
        return {};
    }
    return *std::prev(std::end(list));
}
