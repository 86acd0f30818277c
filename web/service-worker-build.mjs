// Writes the page's service worker for one build (make web runs it last):
//   node web/service-worker-build.mjs PAGE_DIR NAME...
// PAGE_DIR/service-worker.js is web/service-worker.js with every NAME (a file
// of PAGE_DIR) and its SHA-256 digest in its list, and the build named by a
// digest of that list: a build that changes any file is a new worker with a
// new cache.
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const template = join(dirname(fileURLToPath(import.meta.url)), 'service-worker.js');
export const WORKER = 'service-worker.js';

function fill(text, name, value) {
  const line = new RegExp(`^const ${name} = .*?;(.*)$`, 'm');
  if (!line.test(text)) throw new Error(`${template}: no line "const ${name} = …;" to fill in`);
  return text.replace(line, (_, rest) => `const ${name} = ${value};${rest}`);
}

// Returns the build's name.
export function writeServiceWorker(pageDir, names) {
  const files = [...new Set(names)].sort().map((name) => {
    if (!/^[A-Za-z0-9][A-Za-z0-9._-]*$/.test(name) || name === WORKER)
      throw new Error(`"${name}": expected the name of a file of ${pageDir} (no folder), other than ${WORKER}`);
    let body;
    try {
      body = readFileSync(join(pageDir, name));
    } catch (e) {
      throw new Error(`${join(pageDir, name)}: cannot read it: ${e.message}`);
    }
    return [name, `sha256-${createHash('sha256').update(body).digest('base64')}`];
  });
  const build = createHash('sha256').update(JSON.stringify(files)).digest('hex').slice(0, 16);
  let text = readFileSync(template, 'utf8');
  text = fill(text, 'BUILD', `'${build}'`);
  text = fill(text, 'FILES', JSON.stringify(files));
  writeFileSync(join(pageDir, WORKER), text);
  return build;
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [pageDir, ...names] = process.argv.slice(2);
  if (!pageDir || !names.length) {
    console.error('usage: node web/service-worker-build.mjs PAGE_DIR NAME...');
    process.exit(2);
  }
  try {
    console.log(`${join(pageDir, WORKER)}: build ${writeServiceWorker(pageDir, names)}, ${names.length} files`);
  } catch (e) {
    console.error(`service-worker-build: ${e.message}`);
    process.exit(1);
  }
}
