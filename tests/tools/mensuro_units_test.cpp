// SPDX-License-Identifier: MIT
// The built mensuro-units program, run as a child process the way a shell
// runs it: conversions, refused input, list filtering, --help and --version,
// and the committed units reference against the program's output.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "../units/units_test_support.h"
#include "units/units.h"

namespace {

struct Result {
  int status = -1;  // the exit status, -1 when the program did not exit normally
  std::string out;
  std::string err;
};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the program with args, its standard output into a file and its
// standard error through a pipe. With fullOutput, the child may write no byte
// to a file (RLIMIT_FSIZE 0, SIGXFSZ ignored), so its output fails to go out
// as it does on a full disk.
Result run(const std::vector<std::string>& args, bool fullOutput = false) {
  Result result;
  char outFile[] = "/tmp/mensuro-units-test-XXXXXX";
  const int out = mkstemp(outFile);
  int err[2];
  if (out < 0 || pipe(err) != 0) return result;

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(MENSURO_UNITS_PROGRAM));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open("/dev/null", O_RDONLY);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    close(err[0]);
    if (fullOutput) {
      const rlimit none = {0, 0};
      setrlimit(RLIMIT_FSIZE, &none);
      signal(SIGXFSZ, SIG_IGN);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(err[1]);
  char buffer[4096];
  for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;) result.err.append(buffer, n);
  close(err[0]);
  int raw;
  if (pid > 0 && waitpid(pid, &raw, 0) == pid && WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
  close(out);
  result.out = readFile(outFile);
  unlink(outFile);
  return result;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string field; in >> field;) out.push_back(field);
  return out;
}

std::string describe(const std::vector<std::string>& args) {
  std::string out;
  for (const std::string& a : args) out += " '" + a + "'";
  return out;
}

// The program given args succeeds and prints one line: the bits of expected.
void expectPrints(const std::vector<std::string>& args, double expected) {
  Result r = run(args);
  EXPECT_EQ(r.status, 0) << describe(args) << ": " << r.err;
  ASSERT_EQ(lines(r.out).size(), 1u) << describe(args) << ": " << r.out;
  const double printed = std::strtod(r.out.c_str(), nullptr);
  EXPECT_EQ(std::memcmp(&printed, &expected, sizeof printed), 0)
      << describe(args) << ": " << r.out << " against " << expected;
}

class MensuroUnits : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(unitsInit()); }
};

// ---------------------------------------------------------------------------
// Conversions

// The examples whose printed text is known: the shortest text that reads
// back as the double, as the six rounded steps give it.
TEST_F(MensuroUnits, ConvertPrintsTheShortestText) {
  const struct {
    std::vector<std::string> args;
    const char* out;
  } cases[] = {
      {{"convert", "1", "min", "s"}, "60\n"},
      {{"convert", "2", "lb", "kg"}, "0.90718474\n"},
      {{"convert", "100", "degC", "degF"}, "211.99999999999994\n"},
      {{"convert", "25.4", "mm", "in"}, "1\n"},
      {{"convert", "1", "mm", "km"}, "1e-06\n"},
      {{"convert", "-273.15", "degC", "degK"}, "0\n"},  // an exact zero, reached through the offset
      {{"convert", "5 ft 6 in", "m"}, "1.6764000000000001\n"},  // 1.524 + 0.15239999999999998
      {{"convert", "1 inch", "mm"}, "25.4\n"},
      {{"convert", "1 h 30 min", "s"}, "5400\n"},
      {{"convert", "--", "-40", "degC", "degF"}, "-40.00000000000006\n"},
      {{"--", "convert", "-40", "degC", "degF"}, "-40.00000000000006\n"},
      // U+FEFF before an argument (a text from a file that begins with the
      // mark) is passed over as white space is.
      {{"convert", "\xEF\xBB\xBF" "2 cm", "mm"}, "20\n"},
      {{"convert", "\xEF\xBB\xBF" "2", "\xEF\xBB\xBF" "cm", "\xEF\xBB\xBF\xEF\xBB\xBF" "mm"}, "20\n"},
      // The empty text, and white space alone, is the pure number.
      {{"convert", "1", "", ""}, "1\n"},
      {{"convert", "1", "", "%"}, "100\n"},
      {{"convert", "3", " ", "ppm"}, "3e+06\n"},
      {{"convert", "50 %", ""}, "0.5\n"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string>& args = c.args;
    Result r = run(args);
    EXPECT_EQ(r.status, 0) << describe(args) << ": " << r.err;
    EXPECT_EQ(r.out, c.out) << describe(args);
    EXPECT_EQ(r.err, "") << describe(args);
  }
}

// Which units two texts are read as, and that the printed text reads back as
// the library's conversion between those units.
TEST_F(MensuroUnits, ConvertReadsBothTextsInOneDimension) {
  const struct {
    const char *value, *from, *to;
    const char *fromPrefix, *fromUnit, *toPrefix, *toUnit;
  } cases[] = {
      {"1", "s", "min", nullptr, "s", nullptr, "min"},       // Minute: the other text is a time
      {"1", "milliinch", "in", "m", "in", nullptr, "in"},    // milli-inch by name: min is the minute
      {"1", "ms", "min", "m", "s", nullptr, "min"},
      {"100", "kph", "mph", nullptr, "kph", nullptr, "mph"}, // speeds, not kilo- and milliphot
      {"3", "ph", "lx", nullptr, "ph", nullptr, "lx"},       // Phot, not picohour
      {"1", "pc", "yd", nullptr, "pc", nullptr, "yd"},       // neither reads so on its own
      {"1", "nmi", "m", nullptr, "nmi", nullptr, "m"},       // a symbol is its own unit, NauticalMile
      {"-40", "degC", "degF", nullptr, "degC", nullptr, "degF"},
      {"14.7", "psi", "atm", nullptr, "psi", nullptr, "atm"},
      {"1.5", " km ", "m", "k", "m", nullptr, "m"},
      {"+1.5e3", "mm", "m", "m", "m", nullptr, "m"},
      {".5", "h", "s", nullptr, "h", nullptr, "s"},
      {"90", "deg", "rad", nullptr, "deg", nullptr, "rad"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> args = {"convert", c.value, c.from, c.to};
    int32_t status;
    const double expected = convertUnits(std::strtod(c.value, nullptr), prefixBySymbol(c.fromPrefix),
                                         unitBySymbol(c.fromUnit), prefixBySymbol(c.toPrefix), unitBySymbol(c.toUnit), &status);
    ASSERT_EQ(status, UNITS_OK) << describe(args);
    Result r = run(args);
    EXPECT_EQ(r.status, 0) << describe(args) << ": " << r.err;
    ASSERT_EQ(lines(r.out).size(), 1u) << describe(args) << ": " << r.out;
    EXPECT_EQ(std::strtod(r.out.c_str(), nullptr), expected) << describe(args) << ": " << r.out;
  }
}

// A quantity with its units converts into TO term by term, a bare number in
// it standing in TO; VALUE FROM TO takes any text of numbers alone.
TEST_F(MensuroUnits, ConvertTakesAQuantity) {
  auto conv = [](double value, const char* fromPrefix, const char* fromUnit, const char* toPrefix,
                 const char* toUnit) {
    int32_t status = -1;
    const double result = convertUnits(value, prefixBySymbol(fromPrefix), unitBySymbol(fromUnit),
                                       prefixBySymbol(toPrefix), unitBySymbol(toUnit), &status);
    EXPECT_EQ(status, UNITS_OK) << fromUnit << " to " << toUnit;
    return result;
  };
  const struct {
    std::vector<std::string> args;
    double expected;
  } cases[] = {
      {{"convert", "5 ft 6 in", "m"}, conv(5, nullptr, "ft", nullptr, "m") + conv(6, nullptr, "in", nullptr, "m")},
      {{"convert", "2mm + 3in", "in"}, conv(2, "m", "m", nullptr, "in") + 3},
      {{"convert", "(2 + 2/3) in", "mm"}, conv(2 + 2 / 3.0, nullptr, "in", "m", "m")},
      {{"convert", "20 \xC2\xB0" "C", "\xC2\xB0" "F"}, conv(20, nullptr, "degC", nullptr, "degF")},
      {{"convert", "-40 degC", "degF"}, conv(-40, nullptr, "degC", nullptr, "degF")},
      {{"convert", "1 milliinch", "in"}, conv(1, "m", "in", nullptr, "in")},
      {{"convert", "1 min", "s"}, 60},
      {{"convert", "2 kilometres", "mi"}, conv(2, "k", "m", nullptr, "mi")},
      {{"convert", "300 K", "degC"}, conv(300, nullptr, "degK", nullptr, "degC")},
      {{"convert", "1/3", "in", "mm"}, conv(1 / 3.0, nullptr, "in", "m", "m")},
      {{"convert", "20", "\xC2\xB0" "C", "\xC2\xB0" "F"}, conv(20, nullptr, "degC", nullptr, "degF")},
      {{"convert", " 1", "m", "mm"}, conv(1, nullptr, "m", "m", "m")},
      {{"convert", "1 ", "m", "mm"}, conv(1, nullptr, "m", "m", "m")},
      {{"convert", "++1", "m", "mm"}, conv(1, nullptr, "m", "m", "m")},
      {{"convert", "+-1", "m", "mm"}, conv(-1, nullptr, "m", "m", "m")},
      {{"convert", "2 * 3", "in", "in"}, conv(6, nullptr, "in", nullptr, "in")},
      {{"convert", "1", "inch", "mm"}, conv(1, nullptr, "in", "m", "m")},
  };
  for (const auto& c : cases) expectPrints(c.args, c.expected);
}

// A compound of (prefix symbol, unit symbol, exponent) factors, built by
// hand from the catalogue, for the conversions the program must print.
CompoundUnit compound(std::initializer_list<std::tuple<const char*, const char*, int32_t>> factors) {
  CompoundUnit c = compoundOf(0, 0);
  for (const auto& f : factors) {
    const int32_t unit = unitBySymbol(std::get<1>(f));
    EXPECT_NE(unit, 0) << std::get<1>(f);
    c.factors[c.count++] = UnitFactor{prefixBySymbol(std::get<0>(f)), unit, std::get<2>(f)};
  }
  return c;
}

double convertedCompound(double value, const CompoundUnit& from, const CompoundUnit& to) {
  int32_t status = -1;
  const double result = convertCompound(value, from, to, &status);
  EXPECT_EQ(status, UNITS_OK);
  return result;
}

// Compound units wherever a unit goes: FROM, TO, and the units after the
// numbers of a QUANTITY; each result is the library's conversion between the
// compounds the texts stand for.
TEST_F(MensuroUnits, ConvertTakesCompoundUnits) {
  const CompoundUnit metrePerSecond = compound({{nullptr, "m", 1}, {nullptr, "s", -1}});
  const CompoundUnit kilometrePerHour = compound({{"k", "m", 1}, {nullptr, "h", -1}});
  const struct {
    std::vector<std::string> args;
    double expected;
  } cases[] = {
      {{"convert", "100", "km/h", "mph"}, convertedCompound(100, kilometrePerHour, compoundOf(0, unitBySymbol("mph")))},
      {{"convert", "1", "W/(m*K)", "Btu/(h*ft*degF)"},
       convertedCompound(1, compound({{nullptr, "W", 1}, {nullptr, "m", -1}, {nullptr, "degK", -1}}),
                         compound({{nullptr, "Btu", 1}, {nullptr, "h", -1}, {nullptr, "ft", -1}, {nullptr, "degF", -1}}))},
      {{"convert", "2 m / 3 s", "km/h"}, convertedCompound(2.0 / 3.0, metrePerSecond, kilometrePerHour)},
      {{"convert", "5 m/s", "kph"}, convertedCompound(5, metrePerSecond, compoundOf(0, unitBySymbol("kph")))},
      {{"convert", "3", "kg/m^3", "lb/ft^3"},
       convertedCompound(3, compound({{"k", "g", 1}, {nullptr, "m", -3}}), compound({{nullptr, "lb", 1}, {nullptr, "ft", -3}}))},
      {{"convert", "1", "N*m", "lbf*ft"},
       convertedCompound(1, compound({{nullptr, "N", 1}, {nullptr, "m", 1}}), compound({{nullptr, "lbf", 1}, {nullptr, "ft", 1}}))},
      {{"convert", "2.5 kWh", "MJ"},
       convertedCompound(2.5, compound({{"k", "W", 1}, {nullptr, "h", 1}}), compoundOf(prefixBySymbol("M"), unitBySymbol("J")))},
      {{"convert", "1", "L/min", "m^3/s"},
       convertedCompound(1, compound({{nullptr, "l", 1}, {nullptr, "min", -1}}), compound({{nullptr, "m", 3}, {nullptr, "s", -1}}))},
      {{"convert", "10 L / 2 min", "L/min"}, 5},
      // kph reads as a speed beside mph, as before compounds: not kilophot.
      {{"convert", "100", "kph", "km/h"}, convertedCompound(100, compoundOf(0, unitBySymbol("kph")), kilometrePerHour)},
  };
  for (const auto& c : cases) expectPrints(c.args, c.expected);
  // The air flow of one cubic foot a minute, in cubic metres an hour, to the
  // last digit: 0.028316846592 m^3 * 60.
  Result r = run({"convert", "1 cfm", "m^3/h"});
  EXPECT_EQ(r.out, "1.6990107955200004\n") << r.err;
}

// The everyday units and spellings, as a quantity and as VALUE FROM TO:
// each prints the bits of the same conversion written in catalogue symbols.
TEST_F(MensuroUnits, ConvertReadsTheEverydayUnitsAndSpellings) {
  const struct {
    const char* from;        // a unit text, after the value 2
    const char* equivalent;  // 2 of it in catalogue symbols
    const char* to;
  } cases[] = {
      {"knot", "2 Knot", "m/s"},          {"kn", "2 Knot", "km/h"},
      {"rev", "2 rev", "deg"},            {"rpm", "2 rev/min", "rad/s"},
      {"rps", "2 rev/s", "deg/s"},        {"ksi", "2 kip/in^2", "MPa"},
      {"mmH2O", "2 mmH2O", "Pa"},         {"ftH2O", "2 ftH2O", "inH2O"},
      {"ppb", "0.002 ppm", "ppm"},   {"\xE2\x80\xB0", "0.2 %", "%"},
      {"permille", "0.2 %", "1"},      {"percent", "2 %", "ppm"},
      {"degrees", "2 deg", "rad"},        {"\xC3\xA5ngstr\xC3\xB6m", "2 Ang", "nm"},
      {"\xC2\xB0K", "2 K", "degC"},       {"arc_minute", "2 arcmin", "deg"},
      {"arc_second", "2 arcs", "arcmin"}, {"sq ft", "2 ft^2", "m^2"},
      {"sq in", "2 in^2", "mm^2"},        {"sq m", "2 m^2", "ft^2"},
      {"cu ft", "2 ft^3", "m^3"},         {"cu in", "2 in^3", "cm^3"},
      {"cu m", "2 m^3", "l"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    int32_t status = -1;
    const CompoundUnit to = parseCompound(c.to, nullptr, &status);
    ASSERT_EQ(status, UNITS_OK);
    const double expected = parseQuantityIn(c.equivalent, to, '.', &status);
    ASSERT_EQ(status, UNITS_OK);
    expectPrints({"convert", std::string("2 ") + c.from, c.to}, expected);
    expectPrints({"convert", "2", c.from, c.to}, expected);
  }
  // 1 ftH2O is no 12 inH2O: the inch of water is water at 60 degF.
  Result r = run({"convert", "1 ftH2O", "inH2O"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(std::strtod(r.out.c_str(), nullptr), 12.0);
  // An angular velocity into a frequency is refused, naming rev/s.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"convert", "1 rpm", "Hz"}, {"convert", "1", "rps", "Hz"}, {"convert", "2 Hz", "rpm"}}) {
    r = run(args);
    EXPECT_EQ(r.status, 1) << describe(args);
    EXPECT_NE(r.err.find("rev/s"), std::string::npos) << describe(args) << ": " << r.err;
    EXPECT_NE(r.err.find("rad/s"), std::string::npos) << describe(args) << ": " << r.err;
  }
}

// Refused compounds and quantities: one line that says what is wrong with
// the text, in the program's words for each refusal.
TEST_F(MensuroUnits, CompoundRefusalsGetOneLine) {
  const std::string deep = std::string(QUANTITY_NESTING_LIMIT + 1, '(') + "1 m" + std::string(QUANTITY_NESTING_LIMIT + 1, ')');
  // As deep as is read, and wrong inside: what is wrong inside, not too deep.
  const std::string deepestWrong =
      std::string(QUANTITY_NESTING_LIMIT, '(') + "1 m +" + std::string(QUANTITY_NESTING_LIMIT, ')');
  const struct {
    std::vector<std::string> args;
    std::string message;  // what the line says after "mensuro-units: "
  } cases[] = {
      {{"convert", "2 lb", "m"}, "'2 lb' is a mass, not a length as 'm' is"},
      {{"convert", "55 kph", "m"}, "'55 kph' is a velocity, not a length as 'm' is"},
      {{"convert", "5 m/s", "kg"}, "'5 m/s' is a velocity, not a mass as 'kg' is"},
      {{"convert", "1", "m/s", "kg"},
       "'m/s' (m/s: velocity, m/s) and 'kg' (kiloGram: mass, kg) are not of one dimension"},
      {{"convert", "1", "W/m*K", "W/(m*K)"},
       "'W/m*K' is ambiguous: a product after '/' needs parentheses, write 'W/(m*K)'"},
      {{"convert", "1", "W/(m*K)", "W/m K"},
       "'W/m K' is ambiguous: a product after '/' needs parentheses, write 'W/(m K)'"},
      {{"convert", "3 W/m*K", "W/(m*K)"},
       "'3 W/m*K' holds a product after '/' without parentheses, which is ambiguous: put the divisor in "
       "parentheses, as in W/(m*K)"},
      {{"convert", "1", "m^10", "m"}, "'m^10': the exponent 10 at character 3 is out of range: exponents are 1 to 9"},
      {{"convert", "1", "m//s", "m/s"}, "'m//s': the '/' at character 3 follows '/': a unit is missing between them"},
      // A refusal whose shape shows nothing: the general words.
      {{"convert", "1", "m*s/s", "m"},
       "'m*s/s' is not written as a unit: a factor, power, '/' or parenthesis is wrong or missing (at most 6 "
       "factors, exponents 1 to 9, no unit twice across '/')"},
      {{"convert", "20 degC", "K*h/s"},
       "'20 degC' in 'K*h/s': a temperature with an offset (degC, degF) converts only to and from a single "
       "unit; write a difference as delta_degC"},
      {{"convert", "1", "kcfm", "cfm"}, "unknown unit 'kcfm'"},
      {{"convert", "1", "m/\xff", "m/s"}, "unknown unit 'm/\\xff'"},
      {{"convert", "1", "m/s", "\xce\xa9/\n"}, "'\\xce\\xa9/\\n' ends after '/': a unit is missing"},
      {{"convert", "1", "m/s", " "}, "'m/s' (m/s: velocity, m/s) and ' ' (the pure number) are not of one dimension"},
      {{"list", ""}, "no unit of the catalogue has the dimension of '' (the pure number)"},
      {{"convert", "1e308", "km/h", "mm/h"}, "1e308 km/h in mm/h: the result is too large for a double"},
      {{"convert", deep, "m"}, "'" + deep + "' is nested deeper than 128 parentheses"},
      {{"convert", deepestWrong, "m"},
       "'" + deepestWrong + "': the ')' at character " + std::to_string(QUANTITY_NESTING_LIMIT + 6) +
           " follows '+': a number is missing between them"},
      {{"list", "W/(m*K)"},
       "no unit of the catalogue has the dimension of 'W/(m*K)' (W/(m*degK): m*kg/(s^3*degK))"},
      {{"list", "W/m*K"}, "'W/m*K' is ambiguous: a product after '/' needs parentheses, write 'W/(m*K)'"},
  };
  for (const auto& c : cases) {
    Result r = run(c.args);
    EXPECT_EQ(r.status, 1) << describe(c.args);
    EXPECT_EQ(r.out, "") << describe(c.args);
    EXPECT_EQ(r.err, "mensuro-units: " + c.message + "\n") << describe(c.args);
  }
  // One level less is read.
  const std::string deepest = std::string(QUANTITY_NESTING_LIMIT, '(') + "1 m" + std::string(QUANTITY_NESTING_LIMIT, ')');
  Result r = run({"convert", deepest, "mm"});
  EXPECT_EQ(r.out, "1000\n") << r.err;
}


// Messages that say what is wrong with the text: where its syntax goes
// wrong, a number left without its unit, temperatures with an offset in a
// sum, a difference of temperatures against a temperature. A message that
// suggests a text names one that reads (suggests, with its target).
TEST_F(MensuroUnits, MessagesSayWhatIsWrong) {
  const struct {
    std::vector<std::string> args;
    std::string message;  // what the line says after "mensuro-units: "
    std::vector<std::string> suggestion;  // a convert that must succeed, where the message suggests one
  } cases[] = {
      // A number after a quantity with a unit, without a unit of its own,
      // whatever TO reads as.
      {{"convert", "1 h 30", "min"},
       "'1 h 30': the number '30' after '1 h' has no unit: quantities side by side each need their own, as in "
       "'5 ft 6 in'",
       {"convert", "5 ft 6 in", "in"}},
      {{"convert", "1 h 30", "s"},
       "'1 h 30': the number '30' after '1 h' has no unit: quantities side by side each need their own, as in "
       "'5 ft 6 in'",
       {}},
      {{"convert", "2 m 3", "m"},
       "'2 m 3': the number '3' after '2 m' has no unit: quantities side by side each need their own, as in "
       "'5 ft 6 in'",
       {}},
      {{"convert", "1 h 30 + 2 min", "min"},
       "'1 h 30 + 2 min': the number '30' after '1 h' has no unit: quantities side by side each need their own, "
       "as in '5 ft 6 in'",
       {}},
      // A run of quantities side by side inside a product.
      {{"convert", "2 * 5 ft 6 in", "mm"},
       "'2 * 5 ft 6 in': quantities side by side do not stand in a product; put them in parentheses: '2 * (5 ft 6 "
       "in)'",
       {"convert", "2 * (5 ft 6 in)", "mm"}},
      {{"convert", "5 ft 6 in / 2 s", "m/s"},
       "'5 ft 6 in / 2 s': quantities side by side do not stand in a product; put them in parentheses: '(5 ft 6 in) "
       "/ 2 s'",
       {"convert", "(5 ft 6 in) / 2 s", "m/s"}},
      // The same where TO's dimension is refused first, and a run inside a
      // sum: only the run goes in parentheses.
      {{"convert", "5 ft 6 in / 2 s", "kg"},
       "'5 ft 6 in / 2 s': quantities side by side do not stand in a product; put them in parentheses: '(5 ft 6 in) "
       "/ 2 s'",
       {"convert", "(5 ft 6 in) / 2 s", "m/s"}},
      {{"convert", "1 m + 5 ft 6 in * 2", "in"},
       "'1 m + 5 ft 6 in * 2': quantities side by side do not stand in a product; put them in parentheses: '1 m + "
       "(5 ft 6 in) * 2'",
       {"convert", "1 m + (5 ft 6 in) * 2", "in"}},
      {{"convert", "2 * 5 ft 6 in + 1 m", "in"},
       "'2 * 5 ft 6 in + 1 m': quantities side by side do not stand in a product; put them in parentheses: '2 * (5 "
       "ft 6 in) + 1 m'",
       {"convert", "2 * (5 ft 6 in) + 1 m", "in"}},
      // Syntax, not dimension, whatever TO is.
      {{"convert", "1 m^", "m^2"}, "'1 m^' ends after '^': an exponent is missing", {}},
      {{"convert", "1 m^", "m"}, "'1 m^' ends after '^': an exponent is missing", {}},
      {{"convert", "1 m**", "m^2"}, "'1 m**' ends after '**': an exponent is missing", {}},
      {{"convert", "5 m^-", "m^-1"}, "'5 m^-' ends after '^-': the exponent's digits are missing", {}},
      {{"convert", "1 m/", "m"}, "'1 m/' ends after '/': a number or unit is missing", {}},
      {{"convert", "1 m +", "m"}, "'1 m +' ends after '+': a number is missing", {}},
      {{"convert", "1e", "m"}, "'1e' ends after '1e': the number's exponent is missing", {}},
      {{"convert", "1 m^2e", "m"}, "'1 m^2e': a number is missing before 'e' at character 6", {}},
      {{"convert", "2 m + 1e-", "m"}, "'2 m + 1e-' ends after '1e-': the number's exponent is missing", {}},
      {{"convert", "(1 m", "m"}, "'(1 m' ends before the '(' at character 1 is closed: a ')' is missing", {}},
      {{"convert", "((1 m) + 2 m", "m"}, "'((1 m) + 2 m' ends before the '(' at character 1 is closed: a ')' is missing", {}},
      {{"convert", "1 m)", "m"}, "'1 m)': the ')' at character 4 closes no '('", {}},
      {{"convert", "() m", "m"}, "'() m': nothing stands between the '(' at character 1 and its ')'", {}},
      {{"convert", "* 2 m", "m"}, "'* 2 m' starts with '*': a number is missing before it", {}},
      {{"convert", "1 m +* 2", "m"}, "'1 m +* 2': the '*' at character 6 follows '+': a number is missing between them", {}},
      {{"convert", "2 \xC2\xB5" "m \xC3\x97 / 2", "m"},  // characters, not bytes
       "'2 \\xc2\\xb5m \\xc3\\x97 / 2': the '/' at character 8 follows '\\xc3\\x97': a number is missing between them",
       {}},
      {{"convert", "\xC2\xB5" "m \xC3\x97 / 2", "m"}, "'\\xc2\\xb5m \\xc3\\x97 / 2': a number is missing before "
       "'\\xc2\\xb5m' at character 1", {}},
      {{"convert", "2 / m", "1/m"}, "'2 / m': a number is missing before 'm' at character 5", {}},
      {{"convert", "1 m** 2", "m^2"}, "'1 m** 2': the '**' at character 4 is not followed by an exponent", {}},
      {{"convert", "1e m", "m"}, "'1e m': the number '1e' at character 1 has no digits in its exponent", {}},
      {{"convert", "1,5 m", "m"}, "'1,5 m': the ',' at character 2 cannot stand there: the decimal point is '.'", {}},
      {{"convert", "1 m^0", "m"}, "'1 m^0': the exponent 0 at character 5 is out of range: exponents are 1 to 9", {}},
      {{"convert", "1 m*s/s", "m"},
       "'1 m*s/s': the unit 'm*s/s' at character 3 is not written as one: a factor, power, '/' or parenthesis is "
       "wrong or missing (at most 6 factors, exponents 1 to 9, no unit twice across '/')",
       {}},
      {{"convert", "1 m^10", "m"}, "'1 m^10': the exponent 10 at character 5 is out of range: exponents are 1 to 9", {}},
      {{"convert", "1 m^9 m^10", "m"},
       "'1 m^9 m^10': the exponent 10 at character 9 is out of range: exponents are 1 to 9", {}},
      {{"convert", "(* 2 m)", "m"}, "'(* 2 m)': the '*' at character 2 follows '(': a number is missing between them", {}},
      {{"convert", "", "m"}, "the quantity '' is empty", {}},
      {{"convert", " \xEF\xBB\xBF ", "m"}, "the quantity ' \\xef\\xbb\\xbf ' is empty", {}},
      // A difference already written as one gets no hint to write one.
      {{"convert", "20 delta_degC", "degF"},
       "'20 delta_degC' is a difference of temperatures, and 'degF' a temperature: convert a difference into "
       "'delta_degF'",
       {"convert", "20 delta_degC", "delta_degF"}},
      {{"convert", "20", "delta_degC", "degF"},
       "'20 delta_degC' is a difference of temperatures, and 'degF' a temperature: convert a difference into "
       "'delta_degF'",
       {"convert", "20", "delta_degC", "delta_degF"}},
      {{"convert", "-40 degC", "delta_degF"},
       "'-40 degC' is a temperature, and 'delta_degF' a difference of temperatures: convert it into 'degF', or "
       "write a difference as delta_degC",
       {"convert", "-40 degC", "degF"}},
      // Temperatures with an offset do not add; differences do.
      {{"convert", "1 degC + 1 degF", "degC"},
       "'1 degC + 1 degF': temperatures with an offset (degC, degF) do not add; differences do: '1 delta_degC + 1 "
       "delta_degF'",
       {"convert", "1 delta_degC + 1 delta_degF", "delta_degC"}},
      {{"convert", "1 \xC2\xB0" "C - 2 K + 3 degC", "K"},
       "'1 \\xc2\\xb0C - 2 K + 3 degC': temperatures with an offset (degC) do not add; differences do: '1 delta_degC "
       "- 2 K + 3 delta_degC'",
       {"convert", "1 delta_degC - 2 K + 3 delta_degC", "delta_degC"}},
      {{"convert", "1e-3 degF + 1 degF", "degF"},
       "'1e-3 degF + 1 degF': temperatures with an offset (degF) do not add; differences do: '1e-3 delta_degF + 1 "
       "delta_degF'",
       {"convert", "1e-3 delta_degF + 1 delta_degF", "delta_degF"}},
      // Whatever TO is.
      {{"convert", "1 degC + 1 degF", "m"},
       "'1 degC + 1 degF': temperatures with an offset (degC, degF) do not add; differences do: '1 delta_degC + 1 "
       "delta_degF'",
       {}},
      {{"convert", "1 degC + 2 * 3 degF", "degC"},
       "'1 degC + 2 * 3 degF': temperatures with an offset (degC, degF) do not add; differences do: '1 delta_degC "
       "+ 2 * 3 delta_degF'",
       {"convert", "1 delta_degC + 2 * 3 delta_degF", "delta_degC"}},
      // Nor does one scale, nor stand in parentheses.
      {{"convert", "2 * 20 degC", "degF"},
       "'2 * 20 degC': a temperature with an offset (degC) stands only alone after one number, as in '-40 degC'; "
       "a difference stands anywhere: '2 * 20 delta_degC'",
       {"convert", "2 * 20 delta_degC", "delta_degF"}},
      // Into a temperature with an offset, a sum of kelvins is refused too.
      {{"convert", "1 K + 2 K", "degC"},
       "'1 K + 2 K': into a temperature with an offset (degC, degF) only one number with its unit converts, as "
       "'-40 degC'; convert a sum or product of temperatures into a difference, as delta_degC",
       {"convert", "1 K + 2 K", "delta_degC"}},
      // Unit texts: where a refused one goes wrong.
      {{"convert", "1", "m^", "m"}, "'m^' ends after '^': an exponent is missing", {}},
      {{"convert", "1", "(m", "m"}, "'(m' ends before the '(' at character 1 is closed: a ')' is missing", {}},
      {{"convert", "1", "/s", "Hz"}, "'/s' starts with '/': a unit or '1' is missing before it", {"convert", "1", "1/s", "Hz"}},
      {{"convert", "1", "m", "m*"}, "'m*' ends after '*': a unit is missing", {}},
  };
  for (const auto& c : cases) {
    Result r = run(c.args);
    EXPECT_EQ(r.status, 1) << describe(c.args);
    EXPECT_EQ(r.out, "") << describe(c.args);
    EXPECT_EQ(r.err, "mensuro-units: " + c.message + "\n") << describe(c.args);
    if (c.suggestion.empty()) continue;
    Result s = run(c.suggestion);
    EXPECT_EQ(s.status, 0) << describe(c.suggestion) << ": " << s.err;
  }
}

// --digits N prints a result rounded to N significant digits, as C's %.Ng
// writes it (no trailing zeros, an exponent where %g takes one); without it
// the shortest text that reads back. It changes convert only.
TEST_F(MensuroUnits, DigitsRoundsTheResult) {
  const struct {
    std::vector<std::string> args;
    const char* out;
  } cases[] = {
      {{"--digits", "3", "convert", "1", "in", "mm"}, "25.4\n"},
      {{"convert", "--digits=5", "1 cfm", "m^3/h"}, "1.699\n"},        // 1.69901..., a zero dropped
      {{"convert", "1 cfm", "m^3/h", "--digits", "6"}, "1.69901\n"},
      {{"--digits", "17", "convert", "0.1", "m", "m"}, "0.10000000000000001\n"},
      {{"--digits", "1", "convert", "123456", "m", "m"}, "1e+05\n"},
      {{"--digits", "2", "convert", "-40", "degC", "degF"}, "-40\n"},
      {{"--digits", "4", "convert", "2/3", "km", "m"}, "666.7\n"},
      {{"--digits", "3", "convert", "1e300", "m", "mm"}, "1e+303\n"},
      {{"--digits", "3", "convert", "1", "W/(m*K)", "Btu/(h*ft*degF)"}, "0.578\n"},
      {{"--digits", "8", "convert", "5 ft 6 in", "m"}, "1.6764\n"},
  };
  for (const auto& c : cases) {
    Result r = run(c.args);
    EXPECT_EQ(r.status, 0) << describe(c.args) << ": " << r.err;
    EXPECT_EQ(r.out, c.out) << describe(c.args);
  }
  // Every N, against the C library's rounding of the same double.
  int32_t status = -1;
  const double third = convertUnits(1.0 / 3.0, 0, unitBySymbol("in"), prefixBySymbol("m"), unitBySymbol("m"), &status);
  ASSERT_EQ(status, UNITS_OK);
  for (int digits = 1; digits <= 17; ++digits) {
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.*g\n", digits, third);
    Result r = run({"--digits", std::to_string(digits), "convert", "1/3", "in", "mm"});
    EXPECT_EQ(r.out, expected) << digits;
  }
  EXPECT_EQ(run({"--digits", "3", "list", "m"}).out, run({"list", "m"}).out);
  EXPECT_EQ(run({"--digits", "3", "convert", "1", "in", "mm", "--digits", "17"}).out, "25.399999999999999\n");
}

// ---------------------------------------------------------------------------
// Refused input

// Bad input: exit status 1, nothing on stdout, and one line on stderr that
// names the problem.
TEST_F(MensuroUnits, BadInputGetsOneLine) {
  const struct {
    std::vector<std::string> args;
    std::string message;  // what the line says after "mensuro-units: "
  } cases[] = {
      {{"convert", "1", "xyz", "m"}, "unknown unit 'xyz'"},
      {{"convert", "1", "m", "Err"}, "unknown unit 'Err'"},
      {{"convert", "1", "m", ""}, "'m' (Meter: length, m) and '' (the pure number) are not of one dimension"},
      {{"convert", "1", "x\ny", "m"}, "unknown unit 'x\\ny'"},
      {{"convert", "1", "kg", "m"}, "'kg' (kiloGram: mass, kg) and 'm' (Meter: length, m) are not of one dimension"},
      // A unit's own symbol is that unit, never a prefix and another unit.
      {{"convert", "1", "min", "in"}, "'min' (Minute: time, s) and 'in' (Inch: length, m) are not of one dimension"},
      {{"convert", "1", "min", "yd"},
       "'min' (Minute: time, s) and 'yd' (InternationalYard: length, m) are not of one dimension"},
      {{"convert", "1 min", "in"}, "'1 min' is a time, not a length as 'in' is"},
      {{"convert", "1", "sr", "rad"},
       "'sr' (Steradian: solid angle, sr) and 'rad' (Radian: plane angle, rad) are not of one dimension"},
      {{"convert", "1", "V", "Wb"},
       "'V' (Volt: electric potential, kg*m^2/(A*s^3)) and 'Wb' (Weber: magnetic flux, kg*m^2/(A*s^2)) are not "
       "of one dimension"},
      {{"convert", "abc", "m", "mm"}, "not a number: 'abc'"},
      {{"convert", "1,5", "m", "mm"}, "not a number: '1,5': the ',' at character 2 cannot stand there: the decimal "
       "point is '.'"},
      {{"convert", "", "m", "mm"}, "not a number: ''"},
      {{"convert", "1m", "m", "mm"}, "not a number: '1m'"},
      {{"convert", "1 inch", "in", "mm"}, "not a number: '1 inch'"},
      {{"convert", "1.5.2", "m", "mm"}, "not a number: '1.5.2': the '.2' at character 4 cannot stand there"},
      {{"convert", "1+", "m", "mm"}, "not a number: '1+' ends after '+': a number is missing"},
      {{"convert", "1e", "m", "mm"}, "not a number: '1e' ends after '1e': the number's exponent is missing"},
      {{"convert", "(1", "m", "mm"}, "not a number: '(1' ends before the '(' at character 1 is closed: a ')' is missing"},
      {{"convert", "2*/3", "m", "mm"}, "not a number: '2*/3': the '/' at character 3 follows '*': a number is missing between them"},
      {{"convert", "\xff", "m", "mm"}, "not a number: '\\xff'"},
      {{"convert", "\\xff", "m", "mm"}, "not a number: '\\\\xff'"},  // typed, not the byte
      {{"convert", "1", "\xc2\xb0" "X", "m"}, "unknown unit '\\xc2\\xb0X'"},
      {{"convert", "1", "\xce\xa9", "m"},
       "'\\xce\\xa9' (Ohm: electric resistance, kg*m^2/(A^2*s^3)) and 'm' (Meter: length, m) are not of one "
       "dimension"},
      {{"convert", "0x10", "m", "mm"}, "not a number: '0x10'"},
      {{"convert", "inf", "m", "mm"}, "not a number: 'inf'"},
      {{"convert", "-nan", "m", "mm"}, "not a number: '-nan'"},
      {{"convert", "1e999", "m", "mm"}, "number out of range: '1e999'"},
      {{"convert", "1e-999", "m", "mm"}, "number out of range: '1e-999'"},
      {{"convert", "1e308", "Ym", "m"}, "1e308 Ym in m: the result is too large for a double"},
      {{"convert", "-1e300", "Ym", "ym"}, "-1e300 Ym in ym: the result is too large for a double"},
      {{"convert", "1e-300", "ym", "Ym"}, "1e-300 ym in Ym: the result is too small for a double"},
      {{"convert", "1e-310", "m", "km"}, "number out of range: '1e-310'"},
      {{"convert", "1e-310", "m", "m"}, "number out of range: '1e-310'"},   // subnormal, as in every unit
      {{"convert", "1e-310", "mm", "mm"}, "number out of range: '1e-310'"},
      {{"convert", "5e-324", "m", "m"}, "number out of range: '5e-324'"},
      {{"convert", "1e-300", "m", "Ym"}, "1e-300 m in Ym: the result is too small for a double"},
      {{"convert", "1e-305", "m", "Mm"}, "1e-305 m in Mm: the result is too small for a double"},  // subnormal
      // 1e-309 m once the unit's factor is applied, though 1e-299 Ang at the end.
      {{"convert", "1e-296", "mAng", "Ang"}, "1e-296 mAng in Ang: the result is too small for a double"},
      {{"convert", "5", "m"}, "'5' carries no unit: give one, or convert VALUE FROM TO"},
      {{"convert", "2 * (3 + 1)", "m"}, "'2 * (3 + 1)' carries no unit: give one, or convert VALUE FROM TO"},
      {{"convert", "2 kg", "m"}, "'2 kg' is a mass, not a length as 'm' is"},
      // A unit of another dimension, whichever unit shadows its symbol.
      {{"convert", "2 lb", "m"}, "'2 lb' is a mass, not a length as 'm' is"},
      {{"convert", "2 m * 3 m", "m"}, "'2 m * 3 m' is an area, not a length as 'm' is"},
      {{"convert", "5 ft 6 in * 2", "mm"},
       "'5 ft 6 in * 2': quantities side by side do not stand in a product; put them in parentheses: '(5 ft 6 in) "
       "* 2'"},
      {{"convert", "2 xyz", "m"}, "'2 xyz' holds a text that is no unit of 'm' (Meter: length, m)"},
      {{"convert", "2 \xff", "m"}, "'2 \\xff' holds a text that is no unit of 'm' (Meter: length, m)"},
      {{"convert", "1+ m", "m"}, "'1+ m': a number is missing before 'm' at character 4"},
      {{"convert", "20 degC + 5", "degF"},
       "'20 degC + 5': temperatures with an offset (degC) do not add; differences do: '20 delta_degC + 5'"},
      {{"convert", "1e308 km", "m"}, "'1e308 km' in 'm': out of range for a double"},
      {{"convert", "1e999 m", "m"}, "'1e999 m' in 'm': out of range for a double"},
      {{"convert", "1 m", "xyz"}, "unknown unit 'xyz'"},
      {{"list", "xyz"}, "unknown unit 'xyz'"},
      {{"list", "kX"}, "unknown unit 'kX'"},
  };
  for (const auto& c : cases) {
    Result r = run(c.args);
    EXPECT_EQ(r.status, 1) << describe(c.args);
    EXPECT_EQ(r.out, "") << describe(c.args);
    EXPECT_EQ(r.err, std::string("mensuro-units: ") + c.message + "\n") << describe(c.args);
  }
}

// Wrong usage: exit status 2, the problem, then the synopsis on stderr.
TEST_F(MensuroUnits, WrongUsageShowsTheSynopsis) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{}, "no command given"},
      {{"convert"}, "convert needs QUANTITY TO or VALUE FROM TO"},
      {{"convert", "1 m"}, "convert needs QUANTITY TO or VALUE FROM TO"},
      {{"convert", "1", "m", "mm", "km"}, "convert needs QUANTITY TO or VALUE FROM TO"},
      {{"list", "m", "s"}, "list takes at most one UNIT"},
      {{"reference", "x"}, "reference takes no arguments"},
      {{"frob"}, "unknown command 'frob'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--list"}, "unknown option '--list'"},
      {{"--", "-x"}, "unknown command '-x'"},
      {{"--", "--help"}, "unknown command '--help'"},
      {{"systems", "SI"}, "systems takes no arguments"},
      // --digits takes 1 to 17 significant digits, in decimal digits alone.
      {{"convert", "1", "m", "mm", "--digits"}, "--digits needs a number of significant digits, 1 to 17"},
      {{"--digits", "0", "convert", "1", "m", "mm"}, "--digits takes a number of significant digits from 1 to 17, not '0'"},
      {{"--digits", "18", "convert", "1", "m", "mm"}, "--digits takes a number of significant digits from 1 to 17, not '18'"},
      {{"--digits=-3", "convert", "1", "m", "mm"}, "--digits takes a number of significant digits from 1 to 17, not '-3'"},
      {{"--digits=", "convert", "1", "m", "mm"}, "--digits takes a number of significant digits from 1 to 17, not ''"},
      {{"--digits", " 5", "convert", "1", "m", "mm"}, "--digits takes a number of significant digits from 1 to 17, not ' 5'"},
      {{"--digits", "1.5", "convert", "1", "m", "mm"}, "--digits takes a number of significant digits from 1 to 17, not '1.5'"},
      {{"--digits", "100", "convert", "1", "m", "mm"}, "--digits takes a number of significant digits from 1 to 17, not '100'"},
      {{"--digits", "x", "convert", "1", "m", "mm"}, "--digits takes a number of significant digits from 1 to 17, not 'x'"},
      // check takes one file; --units takes one each time, and the
      // reference is the built-in units' alone.
      {{"check"}, "check needs one FILE of unit definitions"},
      {{"check", "a", "b"}, "check needs one FILE of unit definitions"},
      {{"list", "--units"}, "--units needs a file of unit definitions"},
      {{"--units=", "list"}, "--units needs a file of unit definitions"},
      {{"--units", "/dev/null", "reference"}, "reference describes the built-in units: it takes no --units"},
  };
  for (const auto& c : cases) {
    Result r = run(c.args);
    EXPECT_EQ(r.status, 2) << describe(c.args);
    EXPECT_EQ(r.out, "") << describe(c.args);
    std::vector<std::string> err = lines(r.err);
    ASSERT_GE(err.size(), 2u) << describe(c.args) << ": " << r.err;
    EXPECT_EQ(err[0], std::string("mensuro-units: ") + c.message) << describe(c.args);
    EXPECT_EQ(err[1], "Usage: mensuro-units list [UNIT]") << describe(c.args);
  }
}

// ---------------------------------------------------------------------------
// Unit definitions: --units and check

// A file of the test's own, removed when it goes.
class DefinitionsFile {
 public:
  explicit DefinitionsFile(const std::string& text) {
    char name[] = "/tmp/mensuro-units-definitions-XXXXXX";
    const int fd = mkstemp(name);
    path_ = name;
    if (fd >= 0) {
      EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
      close(fd);
    }
  }
  ~DefinitionsFile() { unlink(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

const char goodDefinitions[] =
    "# symbol   long name            definition\n"
    "bblo       OilBarrel            = 42 gal\n"
    "degRe      DegreeReaumur        = 1.25 K; offset 218.52\n"
    "Mrk        MetreKilogram        = 1 m*kg\n";

TEST_F(MensuroUnits, UnitsFilesDefineUnitsForEveryCommand) {
  DefinitionsFile good(goodDefinitions);
  DefinitionsFile more("hfbblo HalfOilBarrel = 0.5 bblo\n");
  expectPrints({"--units", good.path(), "convert", "2 bblo", "gal"}, 84.0);
  expectPrints({"--units=" + good.path(), "convert", "80", "degRe", "degC"}, 100.0);
  // Files in their order: the second uses the first's unit.
  expectPrints({"--units", good.path(), "--units", more.path(), "convert", "1", "hfbblo", "gal"}, 21.0);
  expectPrints({"convert", "1", "kbblo/d", "gal/h", "--units", good.path()}, 1750.0);
  // list shows them, alone and among the units of their dimension.
  Result all = run({"--units", good.path(), "list"});
  EXPECT_EQ(all.status, 0) << all.err;
  const std::vector<std::string> rows = lines(all.out);
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(fields(rows[rows.size() - 3]), (std::vector<std::string>{"bblo", "OilBarrel", "0.158987294928", "0", "m^3"}));
  EXPECT_EQ(fields(rows.back()), (std::vector<std::string>{"Mrk", "MetreKilogram", "1", "0", "m*kg"}));
  Result volume = run({"--units", good.path(), "list", "gal"});
  EXPECT_NE(volume.out.find("\nbblo "), std::string::npos) << volume.out;
  Result own = run({"--units", good.path(), "list", "Mrk"});
  EXPECT_EQ(own.status, 0) << own.err;
  EXPECT_EQ(lines(own.out).size(), 2u) << own.out;
  // Without the file, none of them reads.
  Result without = run({"convert", "2 bblo", "gal"});
  EXPECT_EQ(without.status, 1);
}

TEST_F(MensuroUnits, AFaultyUnitsFileStopsTheProgramAtItsFirstFault) {
  DefinitionsFile bad("bblo OilBarrel = 42 gal\n\nft Foot = 1 m\nx Yy = 3 qqq\n");
  const std::vector<std::vector<std::string>> commands = {{"list"}, {"convert", "1", "m", "mm"}, {"systems"}};
  for (const std::vector<std::string>& command : commands) {
    std::vector<std::string> args = {"--units", bad.path()};
    args.insert(args.end(), command.begin(), command.end());
    Result r = run(args);
    EXPECT_EQ(r.status, 1) << describe(args);
    EXPECT_EQ(r.out, "") << describe(args);
    EXPECT_EQ(r.err, bad.path() + ":3:1: the symbol 'ft' reads as a unit already\n") << describe(args);
  }
  Result missing = run({"--units", "/nonexistent/units", "list"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "mensuro-units: /nonexistent/units: No such file or directory\n");
}

TEST_F(MensuroUnits, CheckReportsEveryFaultyLine) {
  DefinitionsFile bad(
      "bblo OilBarrel = 42 gal\n"
      "ft Foot = 1 m\n"
      "# a comment\n"
      "x Yy = 3 qqq\n"
      "hfbblo HalfOilBarrel = 0.5 bblo\n"
      "zero Zero = 0 m\n");
  Result r = run({"check", bad.path()});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(lines(r.out), (std::vector<std::string>{
                              bad.path() + ":2:1: the symbol 'ft' reads as a unit already",
                              bad.path() + ":4:10: '3 qqq' is no number and unit that the catalogue reads",
                              bad.path() + ":6:13: '0 m' is not a positive amount that a double holds",
                          }));
  DefinitionsFile good(goodDefinitions);
  Result clean = run({"check", good.path()});
  EXPECT_EQ(clean.status, 0) << clean.err;
  EXPECT_EQ(clean.out, good.path() + ": 3 units defined, no faults\n");
  // A file checked after the units of another: its units may use them.
  DefinitionsFile after("hfbblo HalfOilBarrel = 0.5 bblo\n");
  EXPECT_EQ(run({"check", after.path()}).status, 1);
  EXPECT_EQ(run({"--units", good.path(), "check", after.path()}).status, 0);
}

// The example file of the reference's section on units of one's own is a
// sound file, and its units convert as their lines say.
TEST_F(MensuroUnits, TheReferencesExampleDefinitionsAreSound) {
  const std::string reference = run({"reference"}).out;
  const std::size_t section = reference.find("\n### Example\n");
  ASSERT_NE(section, std::string::npos);
  const std::size_t begin = reference.find("```\n", section);
  const std::size_t end = reference.find("```\n", begin + 4);
  ASSERT_NE(end, std::string::npos);
  DefinitionsFile example(reference.substr(begin + 4, end - begin - 4));
  Result r = run({"check", example.path()});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  expectPrints({"--units", example.path(), "convert", "1", "hfbblo", "gal"}, 21.0);
  expectPrints({"--units", example.path(), "convert", "1", "kcalth", "J"}, 4184.0);
  expectPrints({"--units", example.path(), "convert", "1", "SCF", "ft^3"}, 1.0);
}

// ---------------------------------------------------------------------------
// --help, --version, output errors

TEST_F(MensuroUnits, HelpAndVersionGoToStdout) {
  // Anywhere before "--", the first of the two wins over everything else.
  const std::vector<std::string> helps[] = {
      {"--help"}, {"convert", "--help"}, {"list", "m", "s", "--help"}, {"frob", "--help", "--version"}};
  for (const std::vector<std::string>& args : helps) {
    Result r = run(args);
    EXPECT_EQ(r.status, 0) << describe(args);
    EXPECT_EQ(r.err, "") << describe(args);
    EXPECT_EQ(r.out.rfind("Usage: mensuro-units list [UNIT]\n", 0), 0u) << describe(args) << ": " << r.out;
    for (const char* command : {"QUANTITY TO", "VALUE FROM TO", "systems", "reference", "--digits N", "--version",
                                "Exit status"})
      EXPECT_NE(r.out.find(command), std::string::npos) << command;
    // Every unit text with a product after its solidus has the product in
    // parentheses, as the reader takes it; the one exception is the text
    // named as refused.
    const std::regex unparenthesised("[A-Za-z0-9^]+/[A-Za-z][A-Za-z0-9^]*(\\*|\xC2\xB7)");
    for (std::sregex_iterator m(r.out.begin(), r.out.end(), unparenthesised), end; m != end; ++m)
      EXPECT_EQ(m->str(), "W/m*") << describe(args);
    EXPECT_NE(r.out.find("kg/(m*s^2)"), std::string::npos);
  }
  const std::vector<std::string> versions[] = {{"--version"}, {"convert", "1", "--version", "--help"}};
  for (const std::vector<std::string>& args : versions) {
    Result r = run(args);
    EXPECT_EQ(r.status, 0) << describe(args);
    EXPECT_EQ(r.err, "") << describe(args);
    EXPECT_EQ(r.out, "mensuro-units (Mensuro) " MENSURO_VERSION "\n") << describe(args);
  }
}

// Output that cannot be written is an error, as with every command.
TEST_F(MensuroUnits, OutputThatCannotBeWrittenIsAnError) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"list"}, {"convert", "1", "m", "mm"}}) {
    Result r = run(args, true);
    EXPECT_EQ(r.status, 1) << describe(args);
    EXPECT_EQ(r.out, "") << describe(args);
    EXPECT_EQ(r.err, "mensuro-units: cannot write the output: File too large\n") << describe(args);
  }
}

// ---------------------------------------------------------------------------
// list

// Every row shows its unit's texts and numbers: the symbol, the long name,
// the factor and the offset as texts that read back as the stored doubles,
// and the SI units as a text the compound reader takes, of the unit's own
// dimension.
TEST_F(MensuroUnits, ListShowsTheWholeCatalogue) {
  Result r = run({"list"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> rows = lines(r.out);
  ASSERT_EQ(rows.size(), static_cast<size_t>(UNIT_COUNT)) << r.out;  // a heading and 126 units
  EXPECT_EQ(fields(rows[0]), (std::vector<std::string>{"Symbol", "Long", "name", "Factor", "Offset", "SI"}));
  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit) {
    const UnitRecord& u = unitTable[unit];
    std::vector<std::string> f = fields(rows[unit]);
    ASSERT_EQ(f.size(), 5u) << rows[unit];
    EXPECT_EQ(f[0], u.symbol);
    EXPECT_EQ(f[1], u.longName);
    EXPECT_EQ(std::strtod(f[2].c_str(), nullptr), u.factor) << rows[unit];
    EXPECT_EQ(std::strtod(f[3].c_str(), nullptr), u.offset) << rows[unit];
    int32_t status = -1;
    const CompoundUnit si = parseCompound(f[4].c_str(), nullptr, &status);
    EXPECT_EQ(status, UNITS_OK) << rows[unit];
    EXPECT_EQ(compoundDimension(si), u.dimensions) << rows[unit];
  }
}

// list UNIT keeps the units of UNIT's dimension, in catalogue order: every
// unit of the catalogue that has the dimension of the unit UNIT reads as,
// angles counted, and a few of them by name.
TEST_F(MensuroUnits, ListKeepsTheUnitsOfOneDimension) {
  const struct {
    const char* text;
    const char* dimensionOf;            // a unit of the dimension UNIT must be read in
    std::vector<std::string> among;     // some of the symbols, in the order they stand
  } cases[] = {
      {"mm", "m", {"Ang", "Pica", "au", "ft", "in", "m", "mi", "nmi", "yd", "micron"}},
      {"min", "s", {"d", "h", "min", "s", "yr"}},              // a time: no prefix needed
      {"degF", "degK", {"degK", "degC", "degF", "degR"}},      // read as a temperature, not farad
      {"kph", "mph", {"Knot", "c", "kph", "mph"}},             // a speed, not kilophot
      {"kPa", "Pa", {"Pa", "atm", "bar", "inH2O", "psi", "torr"}},
      {"deg", "rad", {"arcmin", "arcs", "grad", "rad", "deg"}},  // plane angles only
      {"sr", "sr", {"sr"}},
  };
  for (const auto& c : cases) {
    Result r = run({"list", c.text});
    ASSERT_EQ(r.status, 0) << c.text << ": " << r.err;
    std::vector<std::string> rows = lines(r.out), symbols, expected;
    for (size_t i = 1; i < rows.size(); ++i) symbols.push_back(fields(rows[i]).at(0));
    for (int32_t unit = 1; unit < UNIT_COUNT; ++unit)
      if (sameDimension(unit, unitBySymbol(c.dimensionOf), true)) expected.push_back(unitTable[unit].symbol);
    EXPECT_EQ(symbols, expected) << c.text;
    size_t from = 0;
    for (const std::string& symbol : c.among) {
      const auto at = std::find(symbols.begin() + static_cast<std::ptrdiff_t>(std::min(from, symbols.size())),
                                symbols.end(), symbol);
      EXPECT_NE(at, symbols.end()) << c.text << ": " << symbol << " missing or out of order";
      if (at != symbols.end()) from = static_cast<size_t>(at - symbols.begin()) + 1;
    }
  }
}

// --style utf8 writes list's symbols as formatCompound writes them in UTF-8
// and the SI units with the middle dot and superscripts, in columns that
// line up on a terminal; ASCII stays the default. A compound UNIT lists the
// units of its dimension.
TEST_F(MensuroUnits, ListWritesUnitsInTheChosenStyle) {
  auto rowOf = [](const std::string& out, const char* longName) {
    for (const std::string& line : lines(out)) {
      const std::vector<std::string> f = fields(line);
      if (f.size() >= 2 && f[1] == longName) return f;
    }
    return std::vector<std::string>{};
  };
  const Result ascii = run({"list"});
  const Result utf8 = run({"--style", "utf8", "list"});
  // The UTF-8 SI units read back as the unit's dimension too.
  const std::vector<std::string> utf8Rows = lines(utf8.out);
  ASSERT_EQ(utf8Rows.size(), static_cast<size_t>(UNIT_COUNT));
  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit) {
    const std::vector<std::string> f = fields(utf8Rows[unit]);
    ASSERT_EQ(f.size(), 5u) << utf8Rows[unit];
    int32_t status = -1;
    const CompoundUnit si = parseCompound(f[4].c_str(), nullptr, &status);
    EXPECT_EQ(status, UNITS_OK) << utf8Rows[unit];
    EXPECT_EQ(compoundDimension(si), unitTable[unit].dimensions) << utf8Rows[unit];
  }
  const Result utf8After = run({"list", "--style=utf8"});
  ASSERT_EQ(ascii.status, 0) << ascii.err;
  ASSERT_EQ(utf8.status, 0) << utf8.err;
  EXPECT_EQ(utf8After.out, utf8.out);
  EXPECT_EQ(run({"--style", "ascii", "list"}).out, ascii.out);
  const struct {
    const char* longName;
    const char* asciiSymbol;
    const char* utf8Symbol;
    const char* utf8Si;
  } rows[] = {
      {"DegreeCelsius", "degC", "\xC2\xB0" "C", "K"},
      {"Ohm", "Ohm", "\xCE\xA9", "kg\xC2\xB7m\xC2\xB2/(A\xC2\xB2\xC2\xB7s\xC2\xB3)"},
      {"Angstrom", "Ang", "\xC3\x85", "m"},
      {"Kelvin", "degK", "K", "K"},
      {"Pascal", "Pa", "Pa", "kg/(m\xC2\xB7s\xC2\xB2)"},
      {"becquerel", "Bq", "Bq", "s\xE2\x81\xBB\xC2\xB9"},
  };
  for (const auto& row : rows) {
    const std::vector<std::string> a = rowOf(ascii.out, row.longName);
    const std::vector<std::string> u = rowOf(utf8.out, row.longName);
    ASSERT_EQ(a.size(), 5u) << row.longName;
    ASSERT_EQ(u.size(), 5u) << row.longName;
    EXPECT_EQ(a[0], row.asciiSymbol);
    EXPECT_EQ(u[0], row.utf8Symbol);
    EXPECT_EQ(u[4], row.utf8Si) << row.longName;
  }
  // Every line's long name starts in one column, counted in characters.
  auto column = [](const std::string& line) {
    const std::size_t bytes = line.find_first_not_of(' ', line.find(' '));
    std::size_t n = 0;
    for (std::size_t i = 0; i < bytes; ++i) n += (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80 ? 1 : 0;
    return n;
  };
  const std::vector<std::string> utf8Lines = lines(utf8.out);
  for (const std::string& line : utf8Lines) EXPECT_EQ(column(line), column(utf8Lines[0])) << line;

  EXPECT_EQ(run({"list", "m/s"}).out, run({"list", "kph"}).out);
  EXPECT_EQ(run({"list", "kg/(m*s^2)"}).out, run({"list", "psi"}).out);
  for (const char* style : {"x", "UTF8", ""}) {
    const Result r = run({"--style", style, "list"});
    EXPECT_EQ(r.status, 2) << style;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(run({"list", "--style"}).status, 2);
}

// list UNIT reads names and SI symbols as a unit field does.
TEST_F(MensuroUnits, ListReadsNamesAndSiSymbols) {
  const struct {
    const char* text;
    const char* symbol;  // a unit of the same dimension, by its symbol
  } cases[] = {
      {"kK", "degK"},  // kilokelvin
      {"\xC2\xB0" "F", "degC"},
      {"inches", "m"},
      {"Kilometres", "m"},
      {"k\xCE\xA9", "Ohm"},
      {"hours", "s"},
  };
  for (const auto& c : cases) {
    Result named = run({"list", c.text});
    Result bySymbol = run({"list", c.symbol});
    EXPECT_EQ(named.status, 0) << c.text << ": " << named.err;
    EXPECT_EQ(named.out, bySymbol.out) << c.text;
    EXPECT_GT(lines(named.out).size(), 1u) << c.text;
  }
}


// ---------------------------------------------------------------------------
// systems

// The columns of a line of systems: runs of two spaces or more part them.
std::vector<std::string> columnsOf(const std::string& line) {
  std::vector<std::string> out;
  std::size_t at = line.find_first_not_of(' ');
  while (at != std::string::npos) {
    std::size_t end = line.find("  ", at);
    out.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end == std::string::npos ? end : line.find_first_not_of(' ', end);
  }
  return out;
}

// A rule's unit as the program wrote it reads back as the rule's compound.
void expectUnit(const std::string& text, const UnitSchemaRule& rule, const std::string& where) {
  int32_t status = -1;
  const CompoundUnit unit = parseCompound(text.c_str(), nullptr, &status);
  EXPECT_EQ(status, UNITS_OK) << where << ": " << text;
  EXPECT_TRUE(sameCompound(unit, rule.unit) && unit.flags == rule.unit.flags) << where << ": " << text;
}

// A rule's dimension as the program wrote it reads as the rule's dimension.
void expectDimension(const std::string& text, const UnitSchemaRule& rule, const std::string& where) {
  int32_t status = -1;
  const CompoundUnit dimension = parseCompound(text.c_str(), nullptr, &status);
  EXPECT_EQ(status, UNITS_OK) << where << ": " << text;
  EXPECT_EQ(compoundDimension(dimension), rule.dimension) << where << ": " << text;
}

// systems prints every built-in schema the library gives (builtinUnitSchema
// from 1 until it answers null) and each of its rules in order: the kind by
// its name, the dimension and unit as texts that read back as the rule's,
// the step and decimals as the rule holds them. The reference's section
// holds the same rules.
TEST_F(MensuroUnits, SystemsPrintsTheLibrarysRules) {
  std::vector<const UnitSchema*> schemas;
  for (int32_t id = 1; builtinUnitSchema(id) != nullptr; ++id) schemas.push_back(builtinUnitSchema(id));
  ASSERT_GE(schemas.size(), 2u);

  // Where each field of a line starts, in characters: the columns line up
  // in UTF-8 too.
  const auto starts = [](const std::string& line, const std::vector<std::string>& fields) {
    std::vector<std::size_t> at;
    std::size_t from = 0;
    for (const std::string& field : fields) {
      const std::size_t byte = line.find(field, from);
      std::size_t characters = 0;
      for (std::size_t b = 0; b < byte && b < line.size(); ++b) characters += (static_cast<unsigned char>(line[b]) & 0xC0) != 0x80;
      at.push_back(characters);
      from = byte + field.size();
    }
    return at;
  };
  for (const int32_t style : {UNITS_STYLE_ASCII, UNITS_STYLE_UTF8}) {
    const Result r = run({"--style", style == UNITS_STYLE_ASCII ? "ascii" : "utf8", "systems"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> out = lines(r.out);
    std::size_t at = 0;
    for (const UnitSchema* schema : schemas) {
      if (at > 0) {
        ASSERT_LT(at, out.size());
        EXPECT_EQ(out[at++], "");
      }
      ASSERT_LT(at + 1, out.size());
      EXPECT_EQ(out[at++], schema->name);
      EXPECT_EQ(columnsOf(out[at++]),
                (std::vector<std::string>{"Kind", "Quantity", "Dimension", "Unit", "Step", "Decimals"}));
      const std::vector<std::size_t> header = starts(out[at - 1], columnsOf(out[at - 1]));
      for (int32_t i = 0; i < schema->count; ++i, ++at) {
        ASSERT_LT(at, out.size()) << schema->name << " rule " << i;
        const UnitSchemaRule& rule = schema->rules[i];
        const std::string where = std::string(schema->name) + " rule " + std::to_string(i) + ": " + out[at];
        const std::vector<std::string> f = columnsOf(out[at]);
        ASSERT_EQ(f.size(), 6u) << where;
        EXPECT_EQ(starts(out[at], f), header) << where;
        EXPECT_NE(f[0].rfind("kind ", 0), 0u) << where << ": a kind the program has no name for";
        EXPECT_FALSE(f[1].empty()) << where;
        expectDimension(f[2], rule, where);
        expectUnit(f[3], rule, where);
        if (rule.step > 0.0)
          EXPECT_EQ(std::strtod(f[4].c_str(), nullptr), rule.step) << where;
        else
          EXPECT_EQ(f[4], "none") << where;
        EXPECT_EQ(f[5], rule.decimals >= 0 ? std::to_string(rule.decimals) : "none") << where;
      }
    }
    EXPECT_EQ(at, out.size()) << r.out;
  }

  // Kinds that tell rows of one dimension apart carry their own names.
  const Result plain = run({"systems"});
  for (const char* kind : {"any", "size", "distance", "torque", "temperature difference"})
    EXPECT_NE(plain.out.find("  " + std::string(kind) + "  "), std::string::npos) << kind;

  // The reference: a table a schema, a row a rule, in the same order.
  const Result reference = run({"reference"});
  ASSERT_EQ(reference.status, 0) << reference.err;
  std::string section;
  std::vector<std::vector<std::string>> rows;  // the cells of each table row, by schema
  std::vector<std::string> names;
  for (const std::string& line : lines(reference.out)) {
    if (line.rfind("## ", 0) == 0) section = line;
    if (section != "## Unit systems") continue;
    if (line.rfind("### ", 0) == 0) names.push_back(line.substr(4));
    if (line.rfind("| ", 0) != 0 || line.rfind("| Kind", 0) == 0 || line.rfind("|---", 0) == 0) continue;
    rows.push_back({});
    for (std::size_t cell = 1, end; (end = line.find(" |", cell)) != std::string::npos; cell = end + 2)
      rows.back().push_back(line.substr(cell + 1, end - cell - 1));
  }
  ASSERT_EQ(names.size(), schemas.size());
  std::size_t row = 0;
  for (std::size_t s = 0; s < schemas.size(); ++s) {
    EXPECT_EQ(names[s], schemas[s]->name);
    for (int32_t i = 0; i < schemas[s]->count; ++i, ++row) {
      ASSERT_LT(row, rows.size());
      const std::vector<std::string>& cells = rows[row];
      const UnitSchemaRule& rule = schemas[s]->rules[i];
      const std::string where = std::string(schemas[s]->name) + " rule " + std::to_string(i);
      ASSERT_EQ(cells.size(), 7u) << where;
      auto code = [](const std::string& cell) { return cell.size() > 2 ? cell.substr(1, cell.size() - 2) : cell; };
      EXPECT_EQ(cells[0].rfind("UNIT_KIND_", 0), 0u) << where << ": " << cells[0];
      expectDimension(code(cells[2]), rule, where);
      expectUnit(code(cells[3]), rule, where);
      expectUnit(code(cells[4]), rule, where);
      EXPECT_EQ(cells[6], rule.decimals >= 0 ? std::to_string(rule.decimals) : "none") << where;
    }
  }
  EXPECT_EQ(row, rows.size());
}

// ---------------------------------------------------------------------------
// The units reference

TEST_F(MensuroUnits, CommittedReferenceIsCurrent) {
  Result r = run({"reference"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(r.out == readFile(MENSURO_SOURCE_DIR "/docs/units.md"))
      << "docs/units.md differs from the output of 'mensuro-units reference'; "
         "write it again with: cmake --build <build> --target units-reference";
}

// The reference lists every unit under its dimension and every prefix, and
// the shadowed texts with what they read as.
TEST_F(MensuroUnits, ReferenceListsUnitsPrefixesAndShadowedTexts) {
  Result r = run({"reference"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string section, unreachable;
  std::vector<std::string> units, prefixes, shadowed;  // the first column of each table row
  for (const std::string& line : lines(r.out)) {
    if (line.rfind("## ", 0) == 0) section = line;
    if (line.rfind("Typing never reaches", 0) == 0) unreachable = line;
    if (line.rfind("| `", 0) != 0) continue;
    const std::string text = line.substr(3, line.find('`', 3) - 3);
    if (section == "## Units by dimension") units.push_back(text);
    if (section == "## Prefixes") prefixes.push_back(text);
    if (section == "## Texts that do not read as their own unit") shadowed.push_back(text);
  }
  ASSERT_EQ(units.size(), static_cast<size_t>(UNIT_COUNT - 1));
  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit)
    EXPECT_EQ(std::count(units.begin(), units.end(), unitTable[unit].symbol), 1) << unitTable[unit].symbol;
  ASSERT_EQ(prefixes.size(), static_cast<size_t>(PREFIX_COUNT - 1));
  for (int32_t prefix = 1; prefix < PREFIX_COUNT; ++prefix)
    EXPECT_EQ(prefixes[prefix - 1], prefixTable[prefix].symbol);

  // The rows the row order makes: the text, what it stands for, then how it
  // reads without a dimension and in a field of its dimension.
  const char* expectedRows[] = {
      "| `kslug` | kiloSlug | refused: `kslu` before Gram (`g`) is no prefix | refused: `kslu` before Gram (`g`) is no prefix |",
      "| `knmi` | kiloNauticalMile | refused: `kn` before InternationalMile (`mi`) is no prefix | refused: `kn` before InternationalMile (`mi`) is no prefix |",
      "| `min` | milliInch | Minute (`min`) | refused: no unit |",
      "| `nmi` | nanoInternationalMile | NauticalMile (`nmi`) | NauticalMile (`nmi`) |",
      "| `flam` | femtoLambert | Footlambert (`flam`) | Footlambert (`flam`) |",
      "| `ct` | centMetricTon | Carat (`ct`) | Carat (`ct`) |",
  };
  for (const char* row : expectedRows) EXPECT_NE(r.out.find(std::string("\n") + row + "\n"), std::string::npos) << row;
  // Texts that read as themselves both ways have no row: every unit symbol.
  for (const char* text : {"m", "mm", "km", "psi", "kPa", "in", "mi", "degK", "s", "ozfl", "lb", "degF"})
    EXPECT_EQ(std::count(shadowed.begin(), shadowed.end(), text), 0) << text;
  // slug reads by its name.
  for (const char* text : {"slug", "mil", "rod", "rem"})
    EXPECT_EQ(std::count(shadowed.begin(), shadowed.end(), text), 0) << text;
  EXPECT_EQ(unreachable, "");
}

// Each dimension's heading names its SI units in the form the compound
// reader takes (kg/(m*s^2), never kg/m*s^2), of the dimension of the units
// below it, and its quantity by the unit system's own name where
// quantityTable has one (velocity, not another word for it).
TEST_F(MensuroUnits, ReferenceHeadingsReadAsTheirDimension) {
  Result r = run({"reference"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string section, heading;
  int headings = 0, named = 0;
  for (const std::string& line : lines(r.out)) {
    if (line.rfind("## ", 0) == 0) section = line;
    if (section != "## Units by dimension") continue;
    if (line.rfind("### ", 0) == 0) {
      heading = line;
      continue;
    }
    if (heading.empty() || line.rfind("| `", 0) != 0) continue;
    // The first unit of the table under the heading.
    const int32_t unit = unitBySymbol(line.substr(3, line.find('`', 3) - 3).c_str());
    ASSERT_NE(unit, 0) << line;
    const std::size_t open = heading.find(" (");
    ASSERT_NE(open, std::string::npos) << heading;
    const std::string si = heading.substr(open + 2, heading.size() - open - 3);
    int32_t status = -1;
    const CompoundUnit c = parseCompound(si.c_str(), nullptr, &status);
    EXPECT_EQ(status, UNITS_OK) << heading;
    EXPECT_EQ(compoundDimension(c), unitTable[unit].dimensions) << heading;
    std::string name = heading.substr(4, open - 4);
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    for (int32_t q = 1; q < QUANTITY_COUNT; ++q) {
      if (quantityTable[q].catalogue != 1 || !(quantityTable[q].dimensions == unitTable[unit].dimensions)) continue;
      EXPECT_EQ(name, quantityTable[q].name) << heading;
      ++named;
      break;
    }
    ++headings;
    heading.clear();
  }
  EXPECT_GT(headings, 30);
  EXPECT_GE(named, 4);  // velocity, volume, energy, area at least
}

// The reference names every SI symbol, every prefix name and every unit's
// long name with what it reads as.
TEST_F(MensuroUnits, ReferenceNamesTheNamesAndSiSymbols) {
  Result r = run({"reference"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string section;
  std::vector<std::string> symbols, prefixNames, units;
  for (const std::string& line : lines(r.out)) {
    if (line.rfind("### ", 0) == 0 || line.rfind("## ", 0) == 0) section = line;
    if (line.rfind("| `", 0) != 0) continue;
    const std::string text = line.substr(3, line.find('`', 3) - 3);
    if (section == "### SI symbols") symbols.push_back(text);
    if (section == "### Prefix names") prefixNames.push_back(text);
    if (section == "### Long names") units.push_back(text);
  }
  ASSERT_EQ(symbols.size(), static_cast<size_t>(SI_SYMBOL_COUNT));
  for (int32_t i = 0; i < SI_SYMBOL_COUNT; ++i) EXPECT_EQ(symbols[i], siSymbolTable[i].text);
  ASSERT_EQ(prefixNames.size(), static_cast<size_t>(PREFIX_NAME_COUNT));
  for (int32_t i = 0; i < PREFIX_NAME_COUNT; ++i) EXPECT_EQ(prefixNames[i], prefixNameTable[i].name);
  ASSERT_EQ(units.size(), static_cast<size_t>(UNIT_COUNT - 1));
  for (int32_t unit = 1; unit < UNIT_COUNT; ++unit) EXPECT_EQ(units[unit - 1], unitTable[unit].symbol);
  for (const char* row : {
           "| `K` | U+004B | Kelvin (`degK`) |",
           "| `\xE2\x84\xA6` | U+2126 | Ohm (`Ohm`) |",
           "| `centi` | cent (`c`) |",
           "| `in` | `inch` | Inch (`in`) |",
           "| `m` | `meter`, `metre` | Meter (`m`) |",
           "| `kph` | `kilometersperhour`, `kilometresperhour` | KilometersPerHour (`kph`) |",
           "| `l` | `liter`, `litre` | Liter (`l`) |",
       })
    EXPECT_NE(r.out.find(std::string("\n") + row + "\n"), std::string::npos) << row;
}

}  // namespace
