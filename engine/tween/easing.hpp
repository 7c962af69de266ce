// Easing curves for transitions: plain functions of progress t in [0, 1], looked up by name
// ("linear", "outQuad", "inOutElastic", ...). Every curve gives exactly 0 at t <= 0 and exactly
// 1 at t >= 1, so a finished transition always lands on its target value.
#pragma once

#include <string_view>
#include <vector>

namespace pk {

using EasingFn = double (*)(double t);

namespace easing {

double linear(double t);

double inQuad(double t);
double outQuad(double t);
double inOutQuad(double t);
double outInQuad(double t);

double inCubic(double t);
double outCubic(double t);
double inOutCubic(double t);
double outInCubic(double t);

double inQuart(double t);
double outQuart(double t);
double inOutQuart(double t);
double outInQuart(double t);

double inQuint(double t);
double outQuint(double t);
double inOutQuint(double t);
double outInQuint(double t);

double inSine(double t);
double outSine(double t);
double inOutSine(double t);
double outInSine(double t);

double inExpo(double t);
double outExpo(double t);
double inOutExpo(double t);
double outInExpo(double t);

double inCirc(double t);
double outCirc(double t);
double inOutCirc(double t);
double outInCirc(double t);

double inBack(double t);
double outBack(double t);
double inOutBack(double t);
double outInBack(double t);

double inElastic(double t);
double outElastic(double t);
double inOutElastic(double t);
double outInElastic(double t);

double inBounce(double t);
double outBounce(double t);
double inOutBounce(double t);
double outInBounce(double t);

// The curve of that name; throws std::invalid_argument naming the unknown curve.
EasingFn byName(std::string_view name);
// Every known name, in a fixed order (tests walk it).
const std::vector<std::string_view>& names();

}  // namespace easing
}  // namespace pk
