#pragma once
// Which code the canvas's verbs run where they have vector code: the fastest this processor
// runs, or the portable code alone. Both draw the same pixels; tests choose each in turn to
// compare them.
namespace trelvix {

enum class TVectorCode { Fastest, Portable };

// Chooses the code of the verbs from now on and returns the choice it replaces.
TVectorCode SetVectorCode(TVectorCode code);
TVectorCode ChosenVectorCode();

// Whether the line stretch (TCanvas::StretchColumns) has vector code on this processor.
bool LineStretchHasVectorCode();

} // namespace trelvix
