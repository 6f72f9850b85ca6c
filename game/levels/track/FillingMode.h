#pragma once
// How a bender lays its source mesh along its interval.
enum class FillingMode {
  /// One copy from the interval's start; vertices past an open spline's end sit on its end.
  Once = 0,
  /// As many whole copies as fit.
  Repeat = 1,
  /// One copy stretched over the whole interval.
  StretchToInterval = 2,
  /// Whole copies as separate chunk objects (MeshChunkBender).
  RepeatChunks = 3,
};
