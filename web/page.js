// The page: takes the game, the wheel and the question, hands them to the worker that
// runs the engines, and shows what the engines rendered. No figure is worked out here:
// the verdicts, the report and the JSON all come from the engines as they are.
'use strict';

const page = {
  game: document.getElementById('game'),
  otherBox: document.getElementById('other-box'),
  otherGame: document.getElementById('other-game'),
  wheel: document.getElementById('wheel'),
  drop: document.getElementById('drop'),
  text: document.getElementById('text'),
  given: document.getElementById('given'),
  claim: document.getElementById('claim'),
  analyze: document.getElementById('analyze'),
  cancel: document.getElementById('cancel'),
  status: document.getElementById('status'),
  answer: document.getElementById('answer'),
  verdict: document.getElementById('verdict'),
  readNote: document.getElementById('read-note'),
  report: document.getElementById('report'),
  resultJson: document.getElementById('result-json'),
  downloads: document.getElementById('downloads'),
  holesNote: document.getElementById('holes-note'),
  progress: document.getElementById('progress'),
  wantHoles: document.getElementById('want-holes'),
  history: document.getElementById('history'),
  historyText: document.getElementById('history-text'),
  historyGiven: document.getElementById('history-given'),
};

// The wheel as last given: its name and its bytes; the draws already seen likewise, or null.
let wheel = null;
let history = null;
// The engines as the workers are given them: compiled once here and handed to every
// worker (the browser then compiles and optimises their code once for all), or their
// bytes, each worker compiling its own, where a compiled module cannot be handed on.
// A promise of either, made once.
let enginesCode = null;

function decodedEngines() {
  return Uint8Array.from(atob(ENGINES_WASM), (c) => c.charCodeAt(0)).buffer;
}

async function compiledEngines() {
  const bytes = decodedEngines();
  try {
    return { module: await WebAssembly.compile(bytes) };
  } catch (error) {
    return { wasm: bytes };  // the worker says why the engines cannot start
  }
}

// One worker running the engines: requests go in, the engines' JSON comes back parsed.
class EngineWorker {
  constructor() {
    const source = new Blob([ENGINES_GLUE, '\n', PAGE_WORKER], { type: 'text/javascript' });
    this.waiting = new Map();
    this.nextId = 1;
    this.worker = new Worker(URL.createObjectURL(source));
    this.worker.onmessage = (event) => {
      const done = this.waiting.get(event.data.id);
      if (done) {
        this.waiting.delete(event.data.id);
        done(JSON.parse(event.data.text));
      }
    };
    this.worker.onerror = (event) => {
      event.preventDefault();
      this.end('The analysis stopped: the browser ended its worker (most often for want of memory).');
    };
    this.started = this.start();
  }

  async start() {
    const code = await enginesCode;
    try {
      return await this.ask(Object.assign({ op: 'start' }, code));
    } catch (error) {
      // A browser that cannot hand a compiled module to a worker: the bytes instead.
      return this.ask({ op: 'start', wasm: decodedEngines() });
    }
  }

  // Throws, rather than waits for ever, when the browser cannot send the request.
  ask(request) {
    if (this.worker === null) {
      return Promise.resolve({ ok: false, sentence: this.ended });
    }
    const id = this.nextId++;
    this.worker.postMessage(Object.assign({ id }, request));
    return new Promise((resolve) => this.waiting.set(id, resolve));
  }

  // Stops the worker; what it was asked is answered with the sentence.
  end(sentence) {
    if (this.worker !== null) {
      this.worker.terminate();
      this.worker = null;
    }
    this.ended = sentence;
    for (const done of this.waiting.values()) {
      done({ ok: false, sentence });
    }
    this.waiting.clear();
    workers = workers.filter((w) => w !== this);
  }
}

// As many workers as the device has cores (?workers=N in the address asks for N): the
// first answers everything, the others take shares of the analysis's passes.
const workerCount = (() => {
  const asked = Number(new URLSearchParams(location.search).get('workers'));
  const cores = Number.isInteger(asked) && asked >= 1 ? asked : navigator.hardwareConcurrency || 1;
  return Math.max(1, Math.min(cores, 64));
})();
let workers = [];

// The first `count` workers, started.
async function engines(count = 1) {
  if (enginesCode === null) {
    enginesCode = compiledEngines();
  }
  while (workers.length < count) {
    workers.push(new EngineWorker());
  }
  const started = workers.slice(0, count);
  for (const each of started) {
    const answer = await each.started;
    if (!answer.ok) {
      throw new Error(answer.sentence);
    }
  }
  return started;
}

async function ask(request) {
  const [first] = await engines();
  return first.ask(request);
}

function setStatus(text, state) {
  page.status.textContent = text;
  page.status.dataset.state = state;
}

function chosenGame() {
  return page.game.value === 'other' ? page.otherGame.value.trim() : page.game.value;
}

// A game as --game spells it, "K/N", "K/N+B" or "K/N+B/M", in its parts (the engines
// judge whether it is a game at all).
function gameParts(game) {
  const [main, extras = ''] = game.split('+');
  const [pick, pool] = main.split('/').map(Number);
  const [count, second] = extras.split('/').map(Number);
  return { pick, pool, extras: count || 0, second: second || 0 };
}

function gameWords(game) {
  const option = Array.from(page.game.options).find((o) => o.value === game);
  if (option) {
    return option.textContent;
  }
  const parts = gameParts(game);
  const main = parts.pick + ' of ' + parts.pool;
  return parts.extras === 0 ? main
    : parts.second > 0 ? main + ' + ' + parts.extras + ' of ' + parts.second
      : main + ' + ' + parts.extras + ' bonus';
}

// The list's first game whose lines hold the guessed count of numbers (a second pool's
// extras after the main ones) and whose pool holds the highest number; the game
// already chosen when it fits.
function chooseGuessedGame(guess) {
  if (guess.pickSize === 0) {
    return;
  }
  const fits = (value) => {
    const parts = gameParts(value);
    const lineSize = parts.pick + (parts.second > 0 ? parts.extras : 0);
    return lineSize === guess.pickSize && parts.pool >= guess.highestNumber;
  };
  if (fits(chosenGame())) {
    return;
  }
  const option = Array.from(page.game.options).find((o) => o.value !== 'other' && fits(o.value));
  if (option) {
    page.game.value = option.value;
  } else {
    page.game.value = 'other';
    page.otherGame.value = guess.pickSize + '/' + Math.max(guess.highestNumber, guess.pickSize + 1);
  }
  showOtherGame();
}

async function giveWheel(name, bytes, how) {
  wheel = { name, bytes };
  page.given.textContent = 'The wheel: ' + name + ' (' + bytes.length.toLocaleString('en') + ' bytes, ' + how + ').';
  try {
    engines(workerCount).catch(() => {});  // the others start meanwhile, for the analysis
    chooseGuessedGame(await ask({ op: 'guess', bytes }));
  } catch (error) {
    setStatus(String(error.message || error), 'failed');
  }
}

// The largest file the page takes, a wheel or its draws: every worker holds a copy of
// the file beside the lines read from it, within the memory a browser gives a worker.
// A larger file is the programs' to read: it is told at once, before it is read, and
// what was given before stays.
const FILE_BYTES_LIMIT = 64 * 1024 * 1024;

function tooLargeSentence(name, size) {
  if (size <= FILE_BYTES_LIMIT) {
    return '';
  }
  const megabytes = (bytes) => Math.ceil(bytes / (1024 * 1024)).toLocaleString('en') + ' MB';
  return 'The file ' + name + ' holds ' + megabytes(size) + ', more than this page reads (at most ' +
    megabytes(FILE_BYTES_LIMIT) + '): the program reads it, as sysproof-any --game ' +
    (chosenGame() || 'K/N') + ' --analyze FILE.';
}

async function giveFile(file, how) {
  if (!file) {
    return;
  }
  const tooLarge = tooLargeSentence(file.name, file.size);
  if (tooLarge) {
    setStatus(tooLarge, 'failed');
    return;
  }
  let bytes;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch (error) {
    setStatus('The file ' + file.name + ' cannot be read: ' + String(error.message || error) + '.', 'failed');
    return;
  }
  page.text.value = '';
  await giveWheel(file.name, bytes, how);
}

// The draws already seen, as a file or pasted: read with the wheel when it is analysed.
async function giveHistoryFile(file) {
  if (!file) {
    return;
  }
  const tooLarge = tooLargeSentence(file.name, file.size);
  if (tooLarge) {
    setStatus(tooLarge, 'failed');
    return;
  }
  try {
    history = { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
  } catch (error) {
    setStatus('The file ' + file.name + ' cannot be read: ' + String(error.message || error) + '.', 'failed');
    return;
  }
  page.historyText.value = '';
  page.historyGiven.textContent = 'The draws: ' + file.name + ' (' + history.bytes.length.toLocaleString('en') + ' bytes).';
}

function pastedHistory() {
  if (page.historyText.value.trim() !== '') {
    history = { name: 'pasted draws', bytes: new TextEncoder().encode(page.historyText.value) };
  } else if (history !== null && history.name === 'pasted draws') {
    history = null;
  }
  page.historyGiven.textContent = history === null ? ''
    : history.name === 'pasted draws' ? 'The draws: the lines pasted above.' : page.historyGiven.textContent;
}

function showOtherGame() {
  page.otherBox.hidden = page.game.value !== 'other';
}

function download(link, name, type, text) {
  if (link.href) {
    URL.revokeObjectURL(link.href);
  }
  link.href = URL.createObjectURL(new Blob(Array.isArray(text) ? text : [text], { type }));
  link.download = name;
}

function showAnswer(result, game, claim, holes) {
  page.answer.hidden = false;
  page.readNote.textContent = result.readNote || '';
  if (!result.ok) {
    page.verdict.textContent = '';
    page.report.hidden = true;
    page.downloads.hidden = true;
    page.resultJson.textContent = '';
    setStatus(result.sentence, 'failed');
    return;
  }
  page.verdict.textContent = result.claimAsked
    ? 'Does it guarantee ' + claim.replace('/', ' if ') + '? ' + (result.claimHolds ? 'PASSED' : 'FAILED')
    : '';
  page.verdict.dataset.verdict = result.claimAsked ? (result.claimHolds ? 'passed' : 'failed') : '';
  page.resultJson.textContent = result.json;
  page.report.hidden = false;
  page.report.srcdoc = result.html;
  page.downloads.hidden = false;
  const base = wheel.name.replace(/\.[^.]*$/, '') || 'wheel';
  download(document.getElementById('download-report'), base + '-analysis.html', 'text/html', result.html);
  download(document.getElementById('download-json'), base + '-analysis.json', 'application/json', result.json);
  // holes: the rows; null: too many to hold; undefined: not asked for.
  const holesLink = document.getElementById('download-holes');
  document.getElementById('holes-link').hidden = !Array.isArray(holes);
  page.holesNote.hidden = Array.isArray(holes);
  page.holesNote.textContent = holes === null
    ? 'The holes are too many to list in the page: sysproof-any --game ' + game +
      ' --analyze FILE --holes holes.csv writes them all.'
    : 'To save the holes as CSV, tick "Also list every hole" and analyse again.';
  if (Array.isArray(holes)) {
    download(holesLink, base + '-holes.csv', 'text/csv', holes);
  }
  if (!claim && result.claimOffered) {
    page.claim.placeholder = result.claimOffered;
  }
  setStatus('Done: ' + result.lineCount.toLocaleString('en') + ' lines of ' + wheel.name + ' analysed for ' + gameWords(game) + '.', 'done');
}

// Holes' rows the page holds for the CSV at most, over all shares of all passes.
const HOLE_BYTES = 48 * 1024 * 1024;

function showProgress(name, done, total, passSize, started) {
  page.progress.hidden = false;
  page.progress.max = total;
  page.progress.value = done;
  const seconds = (performance.now() - started) / 1000;
  const left = done > 0 ? Math.ceil(seconds * (total - done) / done) : null;
  setStatus('Analysing ' + name + ': the pass of ' + passSize + ' drawn numbers, ' +
            done + ' of ' + total + ' shares done' +
            (left === null ? '' : ', about ' + left + ' s left') + '…', 'running');
}

// Shares of equal subsets are not of equal work: with one share per worker the pass
// waits for the slowest, with two each the workers that finish first take the rest (on
// 15 workers about 14x one where one share each gave 7x to 10x). A share costs its
// tables and tallies again, a millisecond or two. With the holes listed, one share each,
// so that every share may hold as many rows as before.
function sharesPerWorker(workerCount, wantHoles) {
  return workerCount > 1 && !wantHoles ? 2 : 1;
}

// The analysis shared out: the plan from the first worker, each pass cut into shares
// (sharesPerWorker, plan.shares), the shares taken in order by whichever worker is
// free, and their sum rendered by the first. The engines add the shares up; the page only carries them.
async function sharedAnalysis(request) {
  const pool = await engines(workerCount);
  const plan = await pool[0].ask(Object.assign({ op: 'plan' }, request));
  if (!plan.ok) {
    return { result: plan };
  }
  const wantHoles = page.wantHoles.checked;
  // No finer than the engines find each pass worth (plan.shares).
  const parts = plan.passes.map((size, pass) =>
    Math.min(plan.shares[pass], pool.length * sharesPerWorker(pool.length, wantHoles)));
  const jobs = [];
  plan.passes.forEach((size, pass) => {
    for (let part = 0; part < parts[pass]; ++part) {
      jobs.push({ pass, part, parts: parts[pass] });
    }
  });
  const total = jobs.length;
  const shares = parts.map((count) => new Array(count));
  const holes = parts.map((count) => new Array(count));
  const holeBytes = wantHoles ? Math.floor(HOLE_BYTES / jobs.length) : 0;
  const started = performance.now();
  let done = 0;
  let holesCut = false;
  let failure = null;
  showProgress(request.name, 0, total, plan.passes[0], started);
  await Promise.all(pool.map(async (each) => {
    while (jobs.length > 0 && failure === null) {
      const job = jobs.shift();
      const answer = await each.ask(Object.assign({ op: 'share', holeBytes }, request, job));
      if (!answer.ok) {
        failure = failure || answer;
        return;
      }
      shares[job.pass][job.part] = answer.share;
      holes[job.pass][job.part] = answer.holes;
      holesCut = holesCut || answer.holesCut;
      done += 1;
      showProgress(request.name, done, total, plan.passes[jobs.length > 0 ? jobs[0].pass : job.pass], started);
    }
  }));
  if (failure !== null) {
    return { result: failure };
  }
  const result = await pool[0].ask(Object.assign({ op: 'merge', shares: JSON.stringify(shares) }, request));
  return {
    result,
    holes: !wantHoles ? undefined : holesCut ? null : [plan.holeHeader].concat(holes.flat()),
  };
}

async function runAnalysis() {
  if (page.text.value.trim() !== '' && (wheel === null || wheel.name === 'pasted wheel')) {
    wheel = { name: 'pasted wheel', bytes: new TextEncoder().encode(page.text.value) };
  }
  if (wheel === null) {
    setStatus('Give a wheel first: choose its file, drop it on the page or paste its lines.', 'failed');
    return;
  }
  const tooLarge = tooLargeSentence(wheel.name, wheel.bytes.length) ||
    (history === null ? '' : tooLargeSentence(history.name, history.bytes.length));
  if (tooLarge) {
    setStatus(tooLarge, 'failed');
    return;
  }
  const game = chosenGame();
  const claim = page.claim.value.trim();
  setStatus('Analysing ' + wheel.name + ' for ' + gameWords(game) + '…', 'running');
  page.analyze.disabled = true;
  page.cancel.hidden = false;
  try {
    const { result, holes } = await sharedAnalysis({
      game, name: wheel.name, bytes: wheel.bytes, claim,
      historyName: history === null ? '' : history.name,
      history: history === null ? new Uint8Array(0) : history.bytes,
    });
    showAnswer(result, game, claim, holes);
  } catch (error) {
    showAnswer({ ok: false, sentence: String(error.message || error) }, game, claim, null);
  } finally {
    page.analyze.disabled = false;
    page.cancel.hidden = true;
    page.progress.hidden = true;
  }
}

function cancelRun() {
  for (const each of workers.slice()) {
    each.end('Cancelled: nothing was changed.');
  }
}

const fix = {
  task: document.getElementById('wheel-task'),
  guarantee: document.getElementById('wheel-guarantee'),
  numbers: document.getElementById('wheel-numbers'),
  seconds: document.getElementById('wheel-seconds'),
  seed: document.getElementById('wheel-seed'),
  make: document.getElementById('make-wheel'),
  cancel: document.getElementById('wheel-cancel'),
  status: document.getElementById('wheel-status'),
  answer: document.getElementById('wheel-answer'),
  save: document.getElementById('save-wheel'),
  analyzeMade: document.getElementById('analyze-made'),
  report: document.getElementById('wheel-report'),
  made: document.getElementById('wheel-made'),
};
let madeWheel = null;

function setWheelStatus(text, state) {
  fix.status.textContent = text;
  fix.status.dataset.state = state;
}

async function makeWheel() {
  const task = fix.task.value;
  if (task !== 'build' && page.text.value.trim() !== '' && (wheel === null || wheel.name === 'pasted wheel')) {
    wheel = { name: 'pasted wheel', bytes: new TextEncoder().encode(page.text.value) };
  }
  if (task !== 'build' && wheel === null) {
    setWheelStatus('Give the wheel to ' + task + ' first: choose its file, drop it on the page or paste its lines.', 'failed');
    return;
  }
  const game = chosenGame();
  const seconds = fix.seconds.value.trim();
  setWheelStatus('Searching for up to ' + (seconds || fix.seconds.placeholder) + ' seconds…', 'running');
  fix.make.disabled = true;
  fix.cancel.hidden = false;
  let result;
  try {
    await engines();
    result = await ask({
      op: 'wheel', game, task, guarantee: fix.guarantee.value.trim(), numbers: fix.numbers.value.trim(),
      seconds, seed: fix.seed.value.trim(),
      name: task === 'build' ? '' : wheel.name, bytes: task === 'build' ? new Uint8Array(0) : wheel.bytes,
    });
  } catch (error) {
    result = { ok: false, sentence: String(error.message || error) };
  } finally {
    fix.make.disabled = false;
    fix.cancel.hidden = true;
  }
  if (!result.ok) {
    fix.answer.hidden = true;
    setWheelStatus(result.sentence, 'failed');
    return;
  }
  madeWheel = { name: result.wheelName, bytes: new TextEncoder().encode(result.wheel) };
  fix.report.textContent = result.report;
  fix.made.value = result.wheel;
  download(fix.save, result.wheelName, 'text/plain', result.wheel);
  fix.answer.hidden = false;
  setWheelStatus('Done: the wheel made is judged and ready to save as ' + result.wheelName + '.', 'done');
}

fix.make.addEventListener('click', makeWheel);
fix.cancel.addEventListener('click', cancelRun);
fix.analyzeMade.addEventListener('click', async () => {
  if (madeWheel !== null) {
    page.text.value = '';
    await giveWheel(madeWheel.name, madeWheel.bytes, 'made here');
    runAnalysis();
  }
});
page.game.addEventListener('change', showOtherGame);
page.history.addEventListener('change', () => giveHistoryFile(page.history.files[0]));
page.historyText.addEventListener('input', pastedHistory);
page.wheel.addEventListener('change', () => giveFile(page.wheel.files[0], 'chosen'));
page.text.addEventListener('input', () => {
  wheel = page.text.value.trim() === '' ? null
    : { name: 'pasted wheel', bytes: new TextEncoder().encode(page.text.value) };
  page.given.textContent = wheel ? 'The wheel: the lines pasted below.' : '';
});
page.text.addEventListener('change', () => {
  if (wheel !== null && wheel.name === 'pasted wheel') {
    giveWheel(wheel.name, wheel.bytes, 'pasted');
  }
});
for (const name of ['dragenter', 'dragover']) {
  document.addEventListener(name, (event) => {
    event.preventDefault();
    page.drop.classList.add('dragging');
  });
}
document.addEventListener('dragleave', () => page.drop.classList.remove('dragging'));
document.addEventListener('drop', (event) => {
  event.preventDefault();
  page.drop.classList.remove('dragging');
  const file = event.dataTransfer && event.dataTransfer.files[0];
  giveFile(file, 'dropped');
});
page.analyze.addEventListener('click', runAnalysis);
page.cancel.addEventListener('click', cancelRun);
page.report.addEventListener('load', () => {
  const inside = page.report.contentDocument;
  if (inside && inside.documentElement) {
    page.report.style.height = inside.documentElement.scrollHeight + 24 + 'px';
  }
});
showOtherGame();

// sysproof.html#selftest: before the page has loaded, the engines analyse the bundled
// wheel on this thread, and the page says in large letters whether the answer equals,
// figure for figure, what the native program gave for the same file (its path aside).
function runSelfTest() {
  const banner = document.getElementById('selftest');
  banner.hidden = false;
  let verdict;
  try {
    // The glue the worker runs, run here too: an inline script runs as it is inserted.
    const glue = document.createElement('script');
    glue.textContent = ENGINES_GLUE;
    document.head.append(glue);
    const engines = { wasmBinary: decodedEngines() };
    sysproofEngines(engines);
    const text = (value) => {
      const bytes = new TextEncoder().encode(value + '\0');
      const pointer = engines._malloc(bytes.length);
      engines.HEAPU8.set(bytes, pointer);
      return pointer;
    };
    const wheelBytes = new TextEncoder().encode(SELFTEST_WHEEL);
    const wheelPointer = engines._malloc(wheelBytes.length);
    engines.HEAPU8.set(wheelBytes, wheelPointer);
    const answer = JSON.parse(engines.UTF8ToString(engines._sysproof_analyze(
      text(SELFTEST_EXPECTED_GAME), text(SELFTEST_WHEEL_NAME), wheelPointer, wheelBytes.length, text(''),
      text(''), 0, 0)));
    if (!answer.ok) {
      throw new Error(answer.sentence);
    }
    const masked = (json) => JSON.stringify(Object.assign(JSON.parse(json), { file: '' }));
    verdict = masked(answer.json) === masked(SELFTEST_EXPECTED)
      ? ['passed', 'SELF-TEST PASSED', 'The page analysed ' + SELFTEST_WHEEL_NAME + ' exactly as the native program did.']
      : ['failed', 'SELF-TEST FAILED', 'The page analysed ' + SELFTEST_WHEEL_NAME + ' otherwise than the native program did.'];
  } catch (error) {
    verdict = ['failed', 'SELF-TEST FAILED', 'The engines did not run: ' + String(error.message || error)];
  }
  banner.dataset.result = verdict[0];
  banner.innerHTML = '';
  const title = document.createElement('strong');
  title.textContent = verdict[1];
  const detail = document.createElement('span');
  detail.textContent = verdict[2];
  banner.append(title, detail);
}

const SELFTEST_EXPECTED_GAME = JSON.parse(SELFTEST_EXPECTED).game;
if (location.hash === '#selftest') {
  runSelfTest();
}
