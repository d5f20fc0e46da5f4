// Runs a WebAssembly program built by emscripten for node (NODERAWFS, as
// kestrix-sim.js is) many times in one node process: the module is compiled
// once and each run gets a new instance of it with its own memory, so runs
// cannot see each other. For each run it prints what same_traces.sh's
// native side prints: the SHA-256 of the run's standard output and standard
// error and its exit status,
//     out HEX err HEX status N
// one line per run, in order.
//
//     node --no-experimental-fetch sim_runs.js PROGRAM_JS RUNS_FILE
//
// RUNS_FILE has one run per line, its arguments separated by tabs (an empty
// line is a run without arguments).
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const [programJs, runsFile] = process.argv.slice(2);
if (!programJs || !runsFile) {
  console.error('usage: sim_runs.js PROGRAM_JS RUNS_FILE');
  process.exit(2);
}
const programPath = path.resolve(programJs);
const source = fs.readFileSync(programPath, 'utf8');
const compiled = new WebAssembly.Module(fs.readFileSync(programPath.replace(/\.js$/, '.wasm')));
const program = new Function('Module', 'require', 'process', '__filename', '__dirname', source);

// One run: the program's own file access goes to the machine's files as
// usual, but what it writes on descriptors 1 and 2 is digested apart as it
// comes (a trace can be hundreds of megabytes), and its exit does not close
// node's own standard streams.
function run(args) {
  const output = { 1: crypto.createHash('sha256'), 2: crypto.createHash('sha256') };
  const capturingFs = Object.assign(Object.create(fs), {
    closeSync(fd) {
      if (fd > 2) fs.closeSync(fd);
    },
    writeSync(fd, buffer, offset, length, position) {
      if (fd !== 1 && fd !== 2) return fs.writeSync(fd, buffer, offset, length, position);
      // emscripten passes a Buffer over its memory, an offset and a length.
      output[fd].update(buffer.subarray(offset, offset + length));
      return length;
    },
  });
  const line = (fd) => (text) => output[fd].update(text + '\n');
  let status = null;
  const Module = {
    arguments: args,
    thisProgram: programPath,
    print: line(1),
    printErr: line(2),
    instantiateWasm(imports, receive) {
      const instance = new WebAssembly.Instance(compiled, imports);
      receive(instance, compiled);
      return instance.exports;
    },
    quit(code, toThrow) {
      status = code;
      throw toThrow;
    },
  };
  const quietProcess = new Proxy(process, {
    get(target, key) {
      if (key === 'on') return () => quietProcess;  // no handlers left behind by each run
      if (key === 'argv') return [process.argv[0], programPath].concat(args);
      const value = target[key];
      return typeof value === 'function' ? value.bind(target) : value;
    },
  });
  const load = (name) => (name === 'fs' ? capturingFs : require(name));
  try {
    program(Module, load, quietProcess, programPath, path.dirname(programPath));
  } catch (error) {
    if (status === null) {
      output[2].update(String((error && error.stack) || error) + '\n');
      status = 'exception';
    }
  }
  if (status === null) status = 'unfinished';
  return `out ${output[1].digest('hex')} err ${output[2].digest('hex')} status ${status}`;
}

const lines = fs.readFileSync(runsFile, 'utf8').split('\n');
if (lines[lines.length - 1] === '') lines.pop();
for (const text of lines) {
  process.stdout.write(run(text === '' ? [] : text.split('\t')) + '\n');
}
