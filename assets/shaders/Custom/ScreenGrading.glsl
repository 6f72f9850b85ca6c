// The full-screen colour grading and vignette (QorPostProcessing's material), drawn over the
// camera's image in _MainTex. In order: brightness (a factor), saturation (0 grey, 1 as shot),
// contrast about mid-grey, then the vignette: with d = 0 at the centre and 1 at the middle of
// each side, the image turns towards _VignetteColor (its alpha scales it) by
// _Intensity × smoothstep(0.9 − 2·_Smoothness, 0.9 + 2·_Smoothness, d).
#pragma ztest always
#pragma zwrite off
#pragma cull off
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
uniform sampler2D _MainTex;
uniform float _Intensity;     // default 0.7
uniform vec4 _VignetteColor;  // default 0 0 0 1
uniform float _Contrast;      // default 1
uniform float _Smoothness;    // default 0.2
uniform float _Saturation;    // default 1
uniform float _Brightness;    // default 1

#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 4) in vec2 a_UV0;
out vec2 v_UV;
void main() {
  v_UV = a_UV0;
  gl_Position = _MatrixVP * _ObjectToWorld * vec4(a_Position, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 v_UV;
out vec4 o_Color;
void main() {
  vec3 c = texture(_MainTex, v_UV).rgb * _Brightness;
  float grey = dot(c, vec3(0.2126, 0.7152, 0.0722));
  c = mix(vec3(grey), c, _Saturation);
  c = (c - 0.5) * _Contrast + 0.5;
  float d = length(v_UV - 0.5) * 2.0;
  float band = max(_Smoothness * 2.0, 1e-4);
  float w = _Intensity * smoothstep(0.9 - band, 0.9 + band, d) * _VignetteColor.a;
  o_Color = vec4(clamp(mix(c, _VignetteColor.rgb, w), 0.0, 1.0), 1.0);
}
#endif
