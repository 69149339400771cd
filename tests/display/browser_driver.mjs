// SPDX-License-Identifier: GPL-3.0-or-later
// Runs Debian's chromium headless for the display tests and does what the test asks: one JSON
// command a line on standard input, one JSON answer a line on standard output. The browser gets
// a fresh profile and talks to nothing but the pages the test opens.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import puppeteer from 'puppeteer-core';

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bingo-chromium-'));
const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-default-browser-check'];
// Chromium's sandbox cannot run as root.
if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');
}

// Installed in every page before its own script: when each new latest call appeared in the page,
// beside when the host made it (the state's latestCalledAt, read off the WebSocket first).
function recordLatestCalls() {
    window.bingoLatestSeen = [];
    const calledAt = new Map();
    const PageWebSocket = window.WebSocket;
    window.WebSocket = class extends PageWebSocket {
        constructor(...args) {
            super(...args);
            this.addEventListener('message', event => {
                const state = JSON.parse(event.data);
                if (state.calls && state.calls.length > 0) {
                    calledAt.set(state.calls[state.calls.length - 1], state.latestCalledAt);
                }
            });
        }
    };
    new MutationObserver(() => {
        const latest = document.getElementById('latest');
        const number = latest ? Number(latest.dataset.number) : 0;
        const seen = window.bingoLatestSeen;
        if (number > 0 && (seen.length === 0 || seen[seen.length - 1].number !== number)) {
            seen.push({number, shownAt: Date.now(), calledAt: calledAt.get(number)});
        }
    }).observe(document, {subtree: true, childList: true, attributes: true});
}

const browser = await puppeteer.launch({
    executablePath: process.env.BINGO_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args,
    userDataDir: profile,
});
const pages = new Map();
let nextPage = 1;

async function run(command) {
    switch (command.do) {
    case 'open': {
        const page = await browser.newPage();
        await page.setViewport({width: command.width || 1280, height: command.height || 720});
        await page.evaluateOnNewDocument(recordLatestCalls);
        const response = await page.goto(command.url, {waitUntil: 'load'});
        const id = nextPage++;
        pages.set(id, page);
        return {page: id, status: response ? response.status() : 0};
    }
    case 'eval':
        return {value: await pages.get(command.page).evaluate(command.js)};
    case 'waitFor':
        await pages.get(command.page).waitForFunction(command.js,
            {timeout: command.timeoutMs || 10000, polling: 'mutation'});
        return {};
    case 'screenshot':
        await pages.get(command.page).screenshot({path: command.path,
            omitBackground: !!command.transparent});
        return {};
    case 'close':
        await pages.get(command.page).close();
        pages.delete(command.page);
        return {};
    default:
        throw new Error('no such command: ' + command.do);
    }
}

async function quit() {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
    process.exit(0);
}

// One command at a time, in order.
let queue = Promise.resolve();
const lines = readline.createInterface({input: process.stdin});
lines.on('line', line => {
    queue = queue.then(async () => {
        let answer;
        try {
            const command = JSON.parse(line);
            answer = {ok: true, ...(await run(command))};
        } catch (error) {
            answer = {ok: false, error: String(error && error.message || error)};
        }
        process.stdout.write(JSON.stringify(answer) + '\n');
    });
});
lines.on('close', () => queue.then(quit));
process.stdout.write(JSON.stringify({ok: true, ready: true}) + '\n');
