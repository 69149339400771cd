// SPDX-License-Identifier: GPL-3.0-or-later
// The caller's display: draws the board from the state the host pushes over a WebSocket, and
// connects again by itself whenever the host goes away. It sends nothing.
'use strict';
(() => {
    const letters = 'BINGO';
    const params = new URLSearchParams(location.search);
    // The token goes on exactly as the page got it, so that the server reads it the same way.
    const token = location.search.slice(1).split('&').find(item => item.startsWith('token='));
    const liveAddress = (location.protocol === 'https:' ? 'wss://' : 'ws://') + location.host +
        '/live' + (token === undefined ? '' : '?' + token);
    // The host sends the state again every 15 s; this long without it, the host is gone.
    const silenceMs = 45000;
    const phases = {
        starting: 'The first game opens soon',
        open: 'Open for cards',
        calling: 'Calling the numbers',
        over: 'Game over',
        finished: 'The host has finished. Thank you for playing!',
    };

    document.body.classList.toggle('overlay', params.has('overlay'));
    const element = id => document.getElementById(id);
    const letterOf = number => letters[Math.floor((number - 1) / 15)];

    const cells = new Map();
    for (let column = 0; column < 5; ++column) {
        const row = document.createElement('div');
        row.className = 'row';
        const letter = document.createElement('div');
        letter.className = 'letter';
        letter.textContent = letters[column];
        row.append(letter);
        for (let number = column * 15 + 1; number <= column * 15 + 15; ++number) {
            const cell = document.createElement('div');
            cell.className = 'cell';
            cell.dataset.number = number;
            cell.textContent = number;
            row.append(cell);
            cells.set(number, cell);
        }
        element('numbers').append(row);
    }
    // The figure fills row by row; the host numbers a card's cells column by column.
    const figureCells = [];
    for (let i = 0; i < 25; ++i) {
        figureCells.push(document.createElement('div'));
    }
    element('jackpot-figure').append(...figureCells);

    function listItems(list, texts) {
        list.replaceChildren(...texts.map(text => {
            const item = document.createElement('li');
            item.textContent = text;
            return item;
        }));
    }

    function draw(state) {
        const calls = Array.isArray(state.calls) ? state.calls : [];
        element('game').textContent = state.game > 0 ? 'Game ' + state.game : 'Bingo';
        element('bingo-game').textContent = 'BINGO: ' + state.bingo;
        element('jackpot').textContent = state.jackpot ? 'JACKPOT: ' + state.jackpot : 'No jackpot';
        const pattern = new Set(state.jackpotCells || []);
        figureCells.forEach((cell, i) => cell.classList.toggle('on', pattern.has((i % 5) * 5 + Math.floor(i / 5))));
        element('jackpot-figure').classList.toggle('none', !state.jackpot);
        element('players').textContent = state.players;
        element('cards').textContent = state.cards;
        element('status').textContent = phases[state.phase] || '';

        const called = new Set(calls);
        const newest = calls.length > 0 ? calls[calls.length - 1] : 0;
        for (const [number, cell] of cells) {
            cell.classList.toggle('called', called.has(number));
            cell.classList.toggle('newest', number === newest);
        }
        const latest = element('latest');
        latest.dataset.number = newest || '';
        latest.classList.toggle('empty', !newest);
        latest.querySelector('.letter-part').textContent = newest ? letterOf(newest) : '';
        latest.querySelector('.number-part').textContent = newest || '';
        listItems(element('previous'),
            calls.slice(-6, -1).reverse().map(number => letterOf(number) + ' ' + number));
        listItems(element('winners'), (state.winners || []).map(winner =>
            'Game ' + winner.game + ' ' + winner.prize + ': ' + winner.player + ', card ' + winner.card));
    }

    let retryMs = 500;
    let heardAt = 0;
    let socket = null;

    function connect() {
        socket = new WebSocket(liveAddress);
        socket.onopen = () => {
            retryMs = 500;
            heardAt = Date.now();
        };
        socket.onmessage = event => {
            heardAt = Date.now();
            try {
                draw(JSON.parse(event.data));
                document.body.classList.remove('waiting');
            } catch (error) {
                console.error('Not a state the board can show:', error);
            }
        };
        socket.onclose = () => {
            socket = null;
            document.body.classList.add('waiting');
            setTimeout(connect, retryMs);
            retryMs = Math.min(retryMs * 2, 4000);
        };
    }

    setInterval(() => {
        if (socket && socket.readyState === WebSocket.OPEN && Date.now() - heardAt > silenceMs) {
            socket.close();
        }
    }, 5000);
    connect();
})();
