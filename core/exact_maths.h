// Sine, cosine and arc tangent of the core's own, the only ones it uses. They
// are made of IEEE additions, subtractions, multiplications and divisions in a
// fixed order (built without contraction), so every conforming machine gives
// the same bits: x86-64 with or without FMA, aarch64 and WebAssembly alike. A
// platform's own library differs from one to the next in the last bit on some
// arguments, and a long run would then part ways.
//
// Each is faithfully rounded (within one ulp of the exact value) for every
// finite argument; Sin and Cos of an infinity and all three of a NaN are NaN.
// The methods and their error bounds are in core/exact_maths.cpp, the
// constants' making in scripts/maths/make_constants.py.
#pragma once

namespace Kornbel {

double Sin(double x);
double Cos(double x);
double Atan(double x);

// Sin(x) and Cos(x), bit for bit, from one reduction of x: nearly half the
// work of the two apart.
struct SineCosine {
    double sin, cos;
};
SineCosine SinCos(double x);

}  // namespace Kornbel
