#pragma once
// Join: one output written from several inputs, one after another. At the
// end of each input its decoders, filter graphs and encoders give up what
// they hold; before the next one the encoders are reopened (the next input
// starts with a key picture and a fresh encoder), and the next input's times
// start at the seam: past the end of every output stream and, for sound,
// past the priming samples a reopened sound encoder puts first, so pictures
// and sound meet again at the seam. The sound stream stays whole across the
// seam (its priming and silence fill up to it), and an input without sound
// is silence through its length, so players that count samples rather than
// read times (AVI) stay in step too.
namespace tovrel {

class TOutputSteps;
struct TAVOutputStream;
struct TTranscodeRun;

// How far an output stream has got, in seconds: past every frame given to
// its encoder, or every packet written for a copied stream.
double OutputTime(const TOutputSteps& steps, const TAVOutputStream& ost);

// The joined input `fileIndex` ended. True when another input follows (its
// time offset then starts it at the seam); false after the last one, whose
// end is the end of the output.
bool EndJoinedInput(TTranscodeRun& run, int fileIndex);

} // namespace tovrel
