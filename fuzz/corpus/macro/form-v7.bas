setparameter 'Geladen', 'v7';setparameter 'Nochmal', 'ja';
