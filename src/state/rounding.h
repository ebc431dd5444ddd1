// The game's one way of rounding a quotient: to the nearest whole number,
// halves away from zero (2.5 gives 3, -2.5 gives -3). Ratings, bars, money,
// match strengths and bids are all rounded this way.
#pragma once

#include <concepts>
#include <type_traits>

namespace pm {

// numerator / denominator rounded half away from zero, for a denominator
// above 0; the result has the numerator's type.
template <std::integral T>
constexpr T roundedQuotient(T numerator, std::type_identity_t<T> denominator) {
    const T half = static_cast<T>(denominator / 2);
    if (numerator >= 0) return static_cast<T>((numerator + half) / denominator);
    return static_cast<T>(-((-numerator + half) / denominator));
}

}  // namespace pm
