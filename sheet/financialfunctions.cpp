// Financial worksheet functions: NPV, IRR and the annuity functions PV, FV, PMT, NPER, RATE,
// with Excel's sign convention (money paid out is negative).
#include "sheet/functionargs.h"

#include <cmath>

namespace corvanta {

namespace {

// Each number argument after the rate is discounted one period more than the one before it, and
// the first is discounted too. With rate 0.1, the values 110 and 121 give 110/1.1 + 121/1.21 =
// 200.
Operand npvFn(Call &call)
{
    const double rate = call.number(0);
    // A rate of -1 would make every discount factor zero.
    if (rate == -1)
        Fail(CellError::Div0);
    double npv = 0, factor = 1;
    ForEachNumberArgument(call, 1, [&](double v) {
        factor *= 1 + rate;
        npv += v / factor;
    });
    return NumberResult(npv);
}

// The five quantities of one annuity. type is 1 when payments fall at the start of each period and
// 0 when they fall at the end.
struct Annuity
{
    double rate, nper, pmt, pv, fv, type;
};

// The value of the annuity equation; zero when the five quantities agree.
double annuityBalance(const Annuity &a)
{
    // With no interest the equation is a plain sum: pv 1200, pmt -100 and nper 12 balance when fv
    // is 0.
    if (a.rate == 0)
        return a.pv + a.pmt * a.nper + a.fv;
    const double growth = std::pow(1 + a.rate, a.nper);
    return a.pv * growth + a.pmt * (1 + a.rate * a.type) * (growth - 1) / a.rate + a.fv;
}

double typeArgument(Call &call, int i)
{
    return call.numberOr(i, 0) != 0 ? 1 : 0;
}

// PV, FV, PMT and NPER each solve annuityBalance for their own unknown in closed form. Each has a
// rate-zero branch so that (growth - 1) / r never divides by zero.
Operand pvFn(Call &call)
{
    const double r = call.number(0), n = call.number(1), pmt = call.number(2);
    const double fv = call.numberOr(3, 0), type = typeArgument(call, 4);
    if (r == 0)
        return NumberResult(-(pmt * n + fv));
    const double growth = std::pow(1 + r, n);
    return NumberResult(-(fv + pmt * (1 + r * type) * (growth - 1) / r) / growth);
}

Operand fvFn(Call &call)
{
    const double r = call.number(0), n = call.number(1), pmt = call.number(2);
    const double pv = call.numberOr(3, 0), type = typeArgument(call, 4);
    if (r == 0)
        return NumberResult(-(pv + pmt * n));
    const double growth = std::pow(1 + r, n);
    return NumberResult(-(pv * growth + pmt * (1 + r * type) * (growth - 1) / r));
}

Operand pmtFn(Call &call)
{
    const double r = call.number(0), n = call.number(1), pv = call.number(2);
    const double fv = call.numberOr(3, 0), type = typeArgument(call, 4);
    if (n == 0)
        Fail(CellError::Num);
    if (r == 0)
        return NumberResult(-(pv + fv) / n);
    const double growth = std::pow(1 + r, n);
    return NumberResult(-(pv * growth + fv) * r / ((1 + r * type) * (growth - 1)));
}

Operand nperFn(Call &call)
{
    const double r = call.number(0), pmt = call.number(1), pv = call.number(2);
    const double fv = call.numberOr(3, 0), type = typeArgument(call, 4);
    if (r == 0) {
        if (pmt == 0)
            Fail(CellError::Num);
        return NumberResult(-(pv + fv) / pmt);
    }
    // Solving the balance for growth gives growth = (a - fv*r) / (a + pv*r), where a is the
    // payment adjusted for its timing. nper is the logarithm of that ratio in base 1 + r, which
    // exists only for a positive ratio and 1 + r above 0.
    const double a = pmt * (1 + r * type);
    const double ratio = (a - fv * r) / (a + pv * r);
    if (ratio <= 0 || r <= -1)
        Fail(CellError::Num);
    return NumberResult(std::log(ratio) / std::log(1 + r));
}

// Newton's method as Excel runs it: converged when within 20 steps a step moves the rate by
// less than 1e-7, #NUM! otherwise; a converged rate is then polished to full precision.
template <typename F>
double solveRate(double guess, F balance)
{
    double r = guess;
    bool converged = false;
    for (int i = 0; i < 60; ++i) {
        const double f = balance(r);
        if (f == 0) {  // the rate itself
            converged = true;
            break;
        }
        // The slope comes from a central difference whose step scales with the rate, so a large
        // rate is not differentiated over a step that rounds away.
        const double h = std::max(1e-7, std::fabs(r) * 1e-7);
        const double slope = (balance(r + h) - balance(r - h)) / (2 * h);
        if (!std::isfinite(f) || !std::isfinite(slope) || slope == 0)
            break;
        const double next = r - f / slope;
        // A rate at or below -1 makes 1 + r non-positive, and there the balance is undefined.
        if (!std::isfinite(next) || next <= -1)
            break;
        const double step = std::fabs(next - r);
        r = next;
        // A step under 1e-7 counts as convergence only within the first 20 iterations. After
        // converging, the loop keeps refining, up to 60 iterations, until a step is negligible
        // against r.
        converged = converged || (i < 20 && step < 1e-7);
        if (!converged && i >= 20)
            break;
        if (converged && step <= 1e-16 * std::max(1.0, std::fabs(r)))
            break;
    }
    if (!converged)
        Fail(CellError::Num);
    return r;
}

Operand rateFn(Call &call)
{
    // The rate of 0 is only a placeholder: the lambda writes each trial rate into a before it
    // evaluates the balance.
    Annuity a{0, call.number(0), call.number(1), call.number(2), call.numberOr(3, 0), typeArgument(call, 4)};
    const double guess = call.numberOr(5, 0.1);
    if (a.nper <= 0)
        Fail(CellError::Num);
    return NumberResult(solveRate(guess, [&](double r) {
        a.rate = r;
        return annuityBalance(a);
    }));
}

Operand irrFn(Call &call)
{
    const Operand &values = call.operand(0);
    // A single value gives one flow, which cannot hold both signs and so ends in #NUM!.
    const std::vector<double> flows = values.isValue() ? std::vector<double>{call.number(0)} : NumbersOf(values);
    bool positive = false, negative = false;
    for (double v : flows) {
        positive = positive || v > 0;
        negative = negative || v < 0;
    }
    if (!positive || !negative)
        Fail(CellError::Num);
    const double guess = call.numberOr(1, 0.1);
    return NumberResult(solveRate(guess, [&](double r) {
        // Unlike NPV, this does not discount the first flow: flows -100 and 110 at r = 0.1 give
        // -100 + 100 = 0.
        double npv = 0, factor = 1;
        for (double v : flows) {
            npv += v / factor;
            factor *= 1 + r;
        }
        return npv;
    }));
}

}  // namespace

// The two numbers bound the argument count. A trailing true marks a function of single values,
// which the evaluator applies element by element in array mode.
std::vector<WorksheetFunction> FinancialFunctions()
{
    return {
        {"NPV", 2, 255, npvFn},
        {"PV", 3, 5, pvFn, true},
        {"FV", 3, 5, fvFn, true},
        {"PMT", 3, 5, pmtFn, true},
        {"NPER", 3, 5, nperFn, true},
        {"RATE", 3, 6, rateFn, true},
        {"IRR", 1, 2, irrFn},
    };
}

}  // namespace corvanta
