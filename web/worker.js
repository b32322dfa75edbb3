// The page's worker: the engines compiled to WebAssembly, one run at a time. The page
// sends the engines first (compiled, or their bytes), then requests; every answer is the
// engines' own JSON text, handed back as it came.
'use strict';

let engines = null;
let pending = [];

function withBytes(bytes, use) {
  const pointer = engines._malloc(bytes.length > 0 ? bytes.length : 1);
  if (pointer === 0) {
    return JSON.stringify({
      ok: false,
      sentence: 'The browser refused the memory for this wheel; close other tabs, or try a smaller wheel.',
    });
  }
  try {
    engines.HEAPU8.set(bytes, pointer);
    return use(pointer, bytes.length);
  } finally {
    engines._free(pointer);
  }
}

function withText(text, use) {
  const bytes = new TextEncoder().encode(text + '\0');
  return withBytes(bytes, (pointer) => use(pointer));
}

// The texts as C strings in the engines' memory, for the length of use(pointers).
function withTexts(texts, use, pointers = []) {
  if (pointers.length === texts.length) {
    return use(pointers);
  }
  return withText(texts[pointers.length], (pointer) =>
    withTexts(texts, use, pointers.concat([pointer])));
}

function answer(request) {
  if (request.op === 'memory') {
    // How large the engines' memory has grown (it never shrinks): the peak of this worker.
    return JSON.stringify({ ok: true, bytes: engines.HEAPU8.length });
  }
  const bytes = new Uint8Array(request.bytes);
  // The draws already seen go beside the wheel, as its name and its bytes ('' and none
  // without them).
  const draws = new Uint8Array(request.history || 0);
  const call = (texts, run) => withTexts(texts, (pointers) =>
    withBytes(bytes, (pointer, length) => withBytes(draws, (drawsPointer, drawsLength) =>
      engines.UTF8ToString(run(pointers, pointer, length, drawsPointer, drawsLength)))));
  const analysis = [request.game, request.name, request.claim, request.historyName || ''];
  switch (request.op) {
    case 'guess':
      return call([], (texts, pointer, length) => engines._sysproof_guess_game(pointer, length));
    case 'wheel':
      return call([request.game, request.task, request.guarantee, request.numbers,
                   request.seconds, request.seed, request.name],
                  (texts, pointer, length) => engines._sysproof_make_wheel(...texts, pointer, length));
    case 'plan':
      return call(analysis, ([game, name, claim, drawsName], pointer, length, drawsPointer, drawsLength) =>
        engines._sysproof_plan(game, name, pointer, length, claim, drawsName, drawsPointer, drawsLength));
    case 'share':
      return call(analysis, ([game, name, claim, drawsName], pointer, length, drawsPointer, drawsLength) =>
        engines._sysproof_share(game, name, pointer, length, claim, drawsName, drawsPointer, drawsLength,
                                request.pass, request.part, request.parts, request.holeBytes));
    case 'merge':
      return call(analysis.concat([request.shares]),
                  ([game, name, claim, drawsName, shares], pointer, length, drawsPointer, drawsLength) =>
                    engines._sysproof_merge(game, name, pointer, length, claim, drawsName, drawsPointer,
                                            drawsLength, shares));
    default:
      return call(analysis, ([game, name, claim, drawsName], pointer, length, drawsPointer, drawsLength) =>
        engines._sysproof_analyze(game, name, pointer, length, claim, drawsName, drawsPointer, drawsLength));
  }
}

function reply(request) {
  let text;
  try {
    text = answer(request);
  } catch (error) {
    text = JSON.stringify({
      ok: false,
      sentence: error instanceof WebAssembly.RuntimeError || error instanceof RangeError
        ? 'The browser refused the memory this wheel needs; close other tabs, or try a smaller wheel.'
        : 'The analysis stopped on an error inside the page: ' + String(error),
    });
  }
  self.postMessage({ id: request.id, text });
}

self.onmessage = (event) => {
  const message = event.data;
  if (message.op === 'start') {
    // Made ready at once: the engines the page compiled are started here, or, given
    // their bytes, compiled as they are started.
    try {
      const module = message.module
        ? {
            instantiateWasm(imports, receive) {
              const instance = new WebAssembly.Instance(message.module, imports);
              receive(instance);
              return instance.exports;
            },
          }
        : { wasmBinary: message.wasm };
      sysproofEngines(module);
      engines = module;
      self.postMessage({ id: message.id, text: '{"ok":true}' });
    } catch (error) {
      const sentence = error instanceof WebAssembly.CompileError
        ? 'This browser cannot run the page\'s engines (they need WebAssembly with SIMD, as every current Chromium, Firefox and Safari has): ' + String(error)
        : 'The engines could not start in this browser: ' + String(error);
      self.postMessage({ id: message.id, text: JSON.stringify({ ok: false, sentence }) });
      return;
    }
    for (const request of pending) {
      reply(request);
    }
    pending = [];
    return;
  }
  if (engines === null) {
    pending.push(message);
  } else {
    reply(message);
  }
};
