// The easing curves (the usual in / out / inOut / outIn families). Each public curve clamps its
// ends, so rounding in a formula can never leave a transition a hair short of its target.
#include "engine/tween/easing.hpp"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace pk::easing {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The raw "in" curves; out, inOut and outIn are built from them.
double rawQuad(double t) {
  return t * t;
}
double rawCubic(double t) {
  return t * t * t;
}
double rawQuart(double t) {
  return t * t * t * t;
}
double rawQuint(double t) {
  return t * t * t * t * t;
}
double rawSine(double t) {
  return 1 - std::cos(t * kPi / 2);
}
// At t = 0 this gives 2^-10, about 0.001, rather than 0, so the public curve depends on clamped()
// for an exact start.
double rawExpo(double t) {
  return std::pow(2.0, 10 * t - 10);
}
// Rounding could push 1 - t * t just below zero near t = 1, and sqrt would then return NaN.
double rawCirc(double t) {
  return 1 - std::sqrt(std::fmax(0.0, 1 - t * t));
}
// Dips below 0 before rising: at t = 0.5 it is about -0.088, so callers must accept values outside
// [0, 1].
double rawBack(double t) {
  constexpr double c1 = 1.70158;
  return (c1 + 1) * t * t * t - c1 * t * t;
}
double rawElastic(double t) {
  constexpr double c4 = 2 * kPi / 3;
  return -std::pow(2.0, 10 * t - 10) * std::sin((t * 10 - 10.75) * c4);
}
double rawOutBounce(double t) {
  // n1 is d1 squared, so the first parabola reaches 1 at t = 1 / d1. Each later piece also starts
  // and ends at 1, for example 0.25 + 0.75 at t = 2 / d1, which keeps the curve continuous.
  constexpr double n1 = 7.5625, d1 = 2.75;
  if (t < 1 / d1) return n1 * t * t;
  if (t < 2 / d1) {
    t -= 1.5 / d1;
    return n1 * t * t + 0.75;
  }
  if (t < 2.5 / d1) {
    t -= 2.25 / d1;
    return n1 * t * t + 0.9375;
  }
  t -= 2.625 / d1;
  return n1 * t * t + 0.984375;
}
double rawBounce(double t) {
  return 1 - rawOutBounce(1 - t);
}

using Raw = double (*)(double);

// Turns the curve half a turn about its centre: with rawQuad, t = 0.25 gives 1 - 0.75 * 0.75 =
// 0.4375.
template <Raw in>
double outOf(double t) {
  return 1 - in(1 - t);
}
template <Raw in>
double inOutOf(double t) {
  // The halves meet at 0.5 because in(1) is 1. With rawQuad, t = 0.75 gives 1 - 0.25 / 2 = 0.875.
  return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}
template <Raw in>
double outInOf(double t) {
  return t < 0.5 ? outOf<in>(2 * t) / 2 : 0.5 + in(2 * t - 1) / 2;
}

double clamped(double t, Raw f) {
  // Written as a negation because every comparison with NaN is false, so t <= 0 would let it
  // through to the formula.
  if (!(t > 0)) return 0;  // also NaN
  if (t >= 1) return 1;
  return f(t);
}

}  // namespace

double linear(double t) {
  return clamped(t, [](double v) { return v; });
}

// The raw curve is also a template argument, so it must be a function known at compile time.
#define PK_EASING_FAMILY(Name, raw)  \
  double in##Name(double t) {        \
    return clamped(t, raw);          \
  }                                  \
  double out##Name(double t) {       \
    return clamped(t, outOf<raw>);   \
  }                                  \
  double inOut##Name(double t) {     \
    return clamped(t, inOutOf<raw>); \
  }                                  \
  double outIn##Name(double t) {     \
    return clamped(t, outInOf<raw>); \
  }

PK_EASING_FAMILY(Quad, rawQuad)
PK_EASING_FAMILY(Cubic, rawCubic)
PK_EASING_FAMILY(Quart, rawQuart)
PK_EASING_FAMILY(Quint, rawQuint)
PK_EASING_FAMILY(Sine, rawSine)
PK_EASING_FAMILY(Expo, rawExpo)
PK_EASING_FAMILY(Circ, rawCirc)
PK_EASING_FAMILY(Back, rawBack)
PK_EASING_FAMILY(Elastic, rawElastic)
PK_EASING_FAMILY(Bounce, rawBounce)

#undef PK_EASING_FAMILY

namespace {

struct Named {
  std::string_view name;
  EasingFn fn;
};

#define PK_NAMED(Name)                                                              \
  {"in" #Name, in##Name}, {"out" #Name, out##Name}, {"inOut" #Name, inOut##Name}, { \
    "outIn" #Name, outIn##Name                                                      \
  }

// names() reports this order, and its views stay valid because they point at string literals.
const Named kCurves[] = {
    {"linear", linear}, PK_NAMED(Quad),    PK_NAMED(Cubic),  PK_NAMED(Quart),
    PK_NAMED(Quint),    PK_NAMED(Sine),    PK_NAMED(Expo),   PK_NAMED(Circ),
    PK_NAMED(Back),     PK_NAMED(Elastic), PK_NAMED(Bounce),
};

#undef PK_NAMED

}  // namespace

EasingFn byName(std::string_view name) {
  // Names match exactly, case included; an empty name throws like an unknown one.
  for (const auto& c : kCurves)
    if (c.name == name) return c.fn;
  throw std::invalid_argument("unknown easing curve \"" + std::string(name) + "\"");
}

const std::vector<std::string_view>& names() {
  static const std::vector<std::string_view> all = [] {
    std::vector<std::string_view> v;
    for (const auto& c : kCurves) v.push_back(c.name);
    return v;
  }();
  return all;
}

}  // namespace pk::easing
