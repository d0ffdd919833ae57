#pragma once
// Which code the canvas's verbs, and the other pixel loops of platform/graphics, run where they
// have vector code. The vector code is written once with Google Highway and compiled for
// several instruction sets, Highway's targets (SSE4, AVX2 and AVX-512 on x86, NEON on ARM); at
// run time the best target the processor has is taken, up to a cap. The portable code is the
// plain loops, which every target's vector code matches pixel for pixel; tests run each choice
// in turn to compare them.
//
// The first choice comes from the environment variable TRELVIX_SIMD, read once:
// scalar (the portable code alone), sse4, avx2, avx512 (the vector code of that level at most)
// or best (the default). The x86 levels cap nothing on other processors.
#include <cstdint>
#include <string>
#include <vector>

namespace trelvix {

// A choice: the portable code alone, the fastest code the processor runs, or any other value:
// a Highway target (HWY_AVX2, ...), the best that the vector code may use; on a processor
// without it, the best target below it.
enum class TVectorCode : std::int64_t { Portable = 0, Fastest = -1 };

// Chooses the code from now on and returns the choice it replaces.
TVectorCode SetVectorCode(TVectorCode code);
TVectorCode ChosenVectorCode();

// Whether the vector code runs now: the choice is not the portable code, and the processor
// has a target of it within the cap.
bool VectorCodeRuns();

// The code that the vector code's dispatch runs now: the portable code, or the Highway target
// it has chosen within the cap.
TVectorCode RunningVectorCode();

// Every choice that draws with different code on this processor: the portable code, then each
// target that it has and the vector code is built for, from the weakest to the best.
std::vector<TVectorCode> VectorCodes();

// "portable", "fastest" or the target's name ("SSE4", "AVX2", "AVX3" for AVX-512, "NEON").
std::string VectorCodeName(TVectorCode code);

// The choice a value of TRELVIX_SIMD names (null: the variable is not set, which is best).
// An unknown value is reported on standard error and taken as best.
TVectorCode VectorCodeOfSetting(const char* value);

// Whether the line stretch (TCanvas::StretchColumns) has vector code on this processor.
bool LineStretchHasVectorCode();

} // namespace trelvix
