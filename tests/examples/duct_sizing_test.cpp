// SPDX-License-Identifier: MIT
// examples/duct-sizing run as a person runs it, with a HOME of its own: its
// results against the formulas of duct sizing written here in SI (not the
// example's code), the round trip through US customary units it checks
// itself, and the unit system it keeps between runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

// A temporary HOME, removed with what the program wrote there.
struct Home {
  std::string path;
  Home() {
    char folder[] = "/tmp/mensuro-duct-home.XXXXXX";
    path = mkdtemp(folder);
  }
  ~Home() {
    const std::string command = "rm -rf '" + path + "'";
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << "could not remove " << path;
  }
};

struct ProgramRun {
  int status = -1;
  std::string output;
};

ProgramRun runProgram(const Home& home, const std::string& arguments) {
  ProgramRun run;
  const std::string command = "HOME='" + home.path + "' timeout 60 '" MENSURO_DUCT_SIZING "' " + arguments;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

// The SI values of one block of the output ("SI: SI" and its rows), by
// caption; the name of its unit system in `system`.
std::map<std::string, double> block(const std::string& output, const std::string& heading, std::string* system = nullptr) {
  std::map<std::string, double> values;
  std::istringstream lines(output);
  std::string line;
  bool inside = false;
  while (std::getline(lines, line)) {
    if (line.rfind(heading + ":", 0) == 0) {
      inside = true;
      if (system) *system = line.substr(heading.size() + 2);
      continue;
    }
    if (!inside) continue;
    if (line.rfind("  ", 0) != 0) break;
    // "  Caption words   <SI value>   <text> <unit>": the caption ends at
    // the first run of two spaces.
    const std::string rest = line.substr(2);
    const std::size_t gap = rest.find("  ");
    if (gap == std::string::npos) continue;
    values[rest.substr(0, gap)] = std::strtod(rest.c_str() + gap, nullptr);
  }
  return values;
}

// The Colebrook equation's friction factor, by bisection on its residual
// 1/sqrt(f) + 2 log10(e/(3.7 D) + 2.51/(Re sqrt(f))) over 0.005 to 0.1.
double colebrook(double reynolds, double relativeRoughness) {
  auto residual = [&](double f) {
    return 1.0 / std::sqrt(f) + 2.0 * std::log10(relativeRoughness / 3.7 + 2.51 / (reynolds * std::sqrt(f)));
  };
  double lo = 0.005, hi = 0.1;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    if (residual(mid) > 0.0) lo = mid; else hi = mid;
  }
  return 0.5 * (lo + hi);
}

// The unit system the run loaded.
std::string loaded(const std::string& output) {
  const std::size_t at = output.find("loaded: ");
  if (at == std::string::npos) return "";
  return output.substr(at + 8, output.find('\n', at) - at - 8);
}

TEST(DuctSizing, ResultsFollowTheFormulasInSI) {
  Home home;
  const ProgramRun run = runProgram(home, "--check");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(loaded(run.output), "SI") << "the first run starts in SI";
  const std::map<std::string, double> v = block(run.output, "SI");
  ASSERT_EQ(v.size(), 20u) << run.output;

  // The inputs the example opens with, in SI.
  const struct {
    const char* caption;
    double si;
  } inputs[] = {
    {"Air flow", 1800.0 / 3600.0}, {"Duct width", 0.3},         {"Duct height", 0.2},
    {"Duct length", 50.0},         {"Parallel ducts", 1.0},     {"Air temperature", 293.15},
    {"Air pressure", 101325.0},    {"Roughness", 0.09e-3},      {"Fittings, sum of K", 1.5},
    {"Fan efficiency", 0.6},       {"Running time a year", 4000.0 * 3600.0},
  };
  for (const auto& input : inputs) {
    ASSERT_TRUE(v.count(input.caption)) << input.caption;
    EXPECT_NEAR(v.at(input.caption), input.si, 1e-12 * input.si) << input.caption;
  }

  // The formulas: ideal gas, Sutherland's viscosity of air, a rectangular
  // duct's hydraulic diameter, Colebrook, Darcy-Weisbach and the fittings.
  const double Q = 0.5, W = 0.3, H = 0.2, L = 50.0, T = 293.15, p = 101325.0, e = 0.09e-3, K = 1.5, eta = 0.6;
  const double rho = p / (287.05 * T);
  const double mu = 1.458e-6 * T * std::sqrt(T) / (T + 110.4);
  const double velocity = Q / (W * H);
  const double D = 4.0 * (W * H) / (2.0 * (W + H));
  const double Re = rho * velocity * D / mu;
  const double f = colebrook(Re, e / D);
  const double q = rho * velocity * velocity / 2.0;
  const double gradient = f * q / D;
  const double loss = gradient * L + K * q;
  const double power = Q * loss / eta;
  const double energy = power * 4000.0 * 3600.0;

  // The tolerance: 1e-9 relative, far above the rounding of either side and
  // far below any error in a formula (a wrong constant or exponent moves a
  // result by more than 1e-4).
  const struct {
    const char* caption;
    double expected;
  } results[] = {
    {"Air velocity", velocity}, {"Air density", rho},        {"Hydraulic diameter", D},
    {"Reynolds number", Re},    {"Friction factor", f},      {"Pressure gradient", gradient},
    {"Pressure loss", loss},    {"Fan power", power},        {"Energy a year", energy},
  };
  for (const auto& result : results) {
    ASSERT_TRUE(v.count(result.caption)) << result.caption;
    EXPECT_NEAR(v.at(result.caption), result.expected, 1e-9 * std::fabs(result.expected)) << result.caption;
  }

  // In US customary units the same SI values, within the conversions'
  // rounding, and back in SI the same bits (the example checks those
  // itself and ends with status 0).
  const std::map<std::string, double> us = block(run.output, "US");
  ASSERT_EQ(us.size(), 20u);
  for (const auto& result : results)
    EXPECT_NEAR(us.at(result.caption), result.expected, 1e-9 * std::fabs(result.expected)) << result.caption;
  EXPECT_NE(run.output.find("ft/min"), std::string::npos) << "the air velocity's own kind shows ft/min";
  EXPECT_NE(run.output.find("inH2O/(100 ft)"), std::string::npos);
}

TEST(DuctSizing, KeepsTheUnitSystemBetweenRuns) {
  Home home;
  ASSERT_EQ(runProgram(home, "--choose 'US customary, ducts'").status, 0);
  ProgramRun run = runProgram(home, "--check");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(loaded(run.output), "US customary, ducts");
  // A check leaves the choice as it found it.
  run = runProgram(home, "--check");
  EXPECT_EQ(loaded(run.output), "US customary, ducts");
  ASSERT_EQ(runProgram(home, "--choose SI").status, 0);
  run = runProgram(home, "--check");
  EXPECT_EQ(loaded(run.output), "SI");
  EXPECT_EQ(runProgram(home, "--choose Imperial").status, 2) << "no such system";
}

}  // namespace
