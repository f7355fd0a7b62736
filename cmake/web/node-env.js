// bus-sim under node: the process's environment (BUS_ASSETS, BUS_DATA_DIR, ...) reaches
// getenv, as for the native runner.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (var key in process.env) ENV[key] = process.env[key];
});
