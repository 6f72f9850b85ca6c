// Drawn after every outline of the frame: clears the stencil marks over the object's own pixels,
// so the camera's later draws find the stencil as it was cleared.
#pragma queue geometry
#pragma colormask off
#pragma zwrite off
#pragma ztest always
#pragma stencil ref 0 comp always pass zero
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
#include "Custom/ObjectMask"
