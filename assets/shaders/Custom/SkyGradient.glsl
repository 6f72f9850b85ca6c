// Included by the shaders that show the gradient sky (Custom/GradientSky, and Lit's fog), so both
// give one colour for one direction. The values are the globals FogSettings publishes; the
// defaults are a clear day. Looking along the unit direction d, the colour runs from
// BottomColorSkybox at and below the horizon to TopColorSkybox straight up along UpSkybox:
// mix(bottom, top, pow(max(dot(d, up), 0), ExpSkybox)). An exponent below 1 brings the top
// colour down towards the horizon.
uniform vec4 TopColorSkybox;     // default 0.33 0.55 0.86 1
uniform vec4 BottomColorSkybox;  // default 0.86 0.91 0.96 1
uniform vec4 UpSkybox;           // default 0 1 0 0
uniform float ExpSkybox;         // default 1

vec3 SkyGradient(vec3 d) {
  vec3 up = dot(UpSkybox.xyz, UpSkybox.xyz) > 0.0 ? normalize(UpSkybox.xyz) : vec3(0.0, 1.0, 0.0);
  float t = pow(max(dot(d, up), 0.0), max(ExpSkybox, 0.001));
  return mix(BottomColorSkybox.rgb, TopColorSkybox.rgb, t);
}
